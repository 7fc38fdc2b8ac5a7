/*
 * Draws chances from one generator shared by the whole program, randomly seeded on first use,
 * unless a replacement source is set. Seeding does not affect such a source.
 */
#include "game/framework/RandomHelper.h"

#include <random>

namespace TavrelGame {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
std::function<float()>& Source() {
    static std::function<float()> source;
    return source;
}
constexpr uint32_t STEPS = 1u << 24;  // a float holds every step exactly
}  // namespace

float RandomHelper::Value() {
    if (Source()) return Source()();
    // Both bounds are inclusive, so step 0 gives exactly 0 and step 16777216 exactly 1.
    std::uniform_int_distribution<uint32_t> steps(0, STEPS);
    return static_cast<float>(steps(Generator())) / static_cast<float>(STEPS);
}

bool RandomHelper::Probability(float p) {
    return p >= Value();
}

void RandomHelper::Seed(uint32_t seed) {
    Generator().seed(seed);
}

void RandomHelper::SetValueSource(std::function<float()> source) {
    Source() = std::move(source);
}

}  // namespace TavrelGame
