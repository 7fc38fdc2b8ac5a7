#pragma once
#include <cstdint>
#include <functional>

namespace TavrelGame {

// The one chance test of the game.
class RandomHelper {
public:
    // True when `p` is at least a number drawn uniformly from 0 to 1, both ends
    // included: 1 always succeeds, 0 only on an exact 0, below 0 never.
    static bool Probability(float p);

    // The draw: uniform over [0, 1], both ends included.
    static float Value();
    // Restarts the generator from a seed, so that a run can be repeated.
    static void Seed(uint32_t seed);
    // Replaces the draw (tests); an empty function brings the generator back.
    static void SetValueSource(std::function<float()> source);
};

}  // namespace TavrelGame
