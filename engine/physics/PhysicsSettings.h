#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// How a physics world simulates. The defaults are the settings chosen for a
// table heaped with thin coins (see docs/physics.md for the figures);
// BulletDefaults() gives Bullet's own out-of-the-box behaviour for comparison.
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};

    // Solver.
    int solverIterations = 10;
    // Split impulse resolves penetrations deeper than the threshold without adding
    // velocity; shallower ones use the error-reduction term `erp`.
    bool splitImpulse = true;
    float splitImpulsePenetrationThreshold = -0.04f;
    float erp = 0.2f;
    // Friction along two fixed directions across each contact rather than one
    // along the sliding motion: resting coins hold still instead of creeping.
    bool twoFrictionDirections = true;
    // Only the pairs with contact points go to the solver (the same result, bit
    // for bit, without its walk over the many pairs in a heap that touch nowhere).
    bool solveTouchingPairsOnly = true;

    // Collision margins: Bullet rounds the edges of boxes and cylinders by their
    // margin (the outer size stays exact). Clamped to half the shape's thinnest size.
    float defaultMargin = 0.04f;
    float cylinderMargin = 0.04f;
    // Extra contact points for new contacts (Bullet's perturbation iterations):
    // GJK finds one point a step; a flat coin landing on one point tips and sinks
    // into a thin table. Against static and kinematic objects (table, pusher,
    // walls) they are cheap; between two bodies they cost a lot in a heap.
    int staticContactPerturbation = 3;
    int bodyContactPerturbation = 0;
    // Two nearly parallel cylinders touching face to face (coins on coins) get
    // the whole face contact at once, four points over the overlap of the two
    // discs, instead of GJK's one point a step on which a coin tips.
    bool cylinderFaceContacts = true;
    // With face contacts: two cylinders that are further apart along the line
    // between their centres than their extents along it reach (coins side by
    // side whose bounds overlap at the corners) are told apart at once rather
    // than by Bullet's general convex test, which would find no point either.
    bool cylinderEarlyReject = true;
    // Exact bounds for cylinders instead of Bullet's rotated box, which at most
    // angles overlaps neighbours that the cylinder does not touch.
    bool exactCylinderBounds = true;

    // Sleeping. With `freezeResting`, a body that has moved slower than the rest
    // speeds for `restTime` and has no neighbour faster than the wake speeds
    // sleeps on its own, as a static object for its neighbours, and wakes when a
    // neighbour moves faster than the wake speeds (or is moved, or removed).
    // Without it, Bullet's island sleeping applies: a whole touching heap sleeps
    // only when every body in it is slower than the sleep speeds for `sleepTime`.
    bool freezeResting = true;
    float restLinearSpeed = 0.05f;  // units per second
    float restAngularSpeed = 0.1f;  // radians per second
    float restTime = 0.5f;          // seconds
    float wakeLinearSpeed = 0.3f;
    float wakeAngularSpeed = 1.0f;
    // A resting body wakes when a neighbour faster than the wake speeds touches
    // it (they have contact points), not merely when their bounds overlap.
    // Kinematic bodies (which get no contact points with resting ones) still
    // wake what their bounds overlap.
    bool wakeOnContact = true;
    float sleepLinearSpeed = 0.8f;
    float sleepAngularSpeed = 1.0f;
    float sleepTime = 2.0f;

    // Bounds of every object refreshed every step (Bullet's default), not only moving ones.
    bool updateAllBounds = false;

    // Dynamic bodies and moved kinematic bodies render between their last two steps.
    bool interpolate = true;

    static PhysicsSettings BulletDefaults() {
        PhysicsSettings s;
        s.exactCylinderBounds = false;
        s.staticContactPerturbation = 0;
        s.twoFrictionDirections = false;
        s.solveTouchingPairsOnly = false;
        s.cylinderFaceContacts = false;
        s.freezeResting = false;
        s.updateAllBounds = true;
        return s;
    }
};

}  // namespace engine
