#pragma once
#include <cstdint>

namespace engine {

// What a physics world did since it was made or its counters were reset:
// for benchmarks and for tests that check which path the work took.
struct PhysicsStats {
    // Narrow-phase tests of two cylinders: those given the face contact, those
    // found too far apart to touch without a test, and those left to Bullet's
    // general convex test.
    uint64_t cylinderPairTests = 0;
    uint64_t cylinderFaceContacts = 0;
    uint64_t cylinderPairsApart = 0;
    uint64_t cylinderPairsKeptApart = 0;  // of those, along the direction an earlier test found them apart
    uint64_t cylinderFallbacks = 0;

    // Narrow-phase tests by Bullet's general convex test (besides the coin
    // pairs' own), and those that also ran the extra, perturbed tests for
    // more contact points.
    uint64_t convexPairTests = 0;
    uint64_t convexPairsPerturbed = 0;

    // Resting bodies woken, by cause.
    uint64_t wakesByNeighbour = 0;    // a faster neighbour: touching it, or with overlapping bounds
    uint64_t wakesByOverlapOnly = 0;  // of those, a neighbour whose bounds overlap without a contact point
    uint64_t wakesByKinematic = 0;    // a moving kinematic body's bounds overlap it
    uint64_t wakesBySupport = 0;      // found with nothing under it
    uint64_t wakesByChange = 0;       // something in its bounds moved, came or went
    uint64_t wakesByCall = 0;         // the game changed it (forces, velocity, WakeUp, settings)
    uint64_t rests = 0;               // bodies put to rest

    uint64_t Wakes() const {
        return wakesByNeighbour + wakesByKinematic + wakesBySupport + wakesByChange + wakesByCall;
    }
};

}  // namespace engine
