#pragma once
#include <span>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Queries on the running physics world (PhysicsWorld::Current()). Without a
// world they log a warning and find nothing.
class Physics {
public:
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::DefaultRaycastLayers(),
                        TriggerQuery triggers = TriggerQuery::Hit);
    static int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                             LayerMask mask = LayerMask::DefaultRaycastLayers(),
                             TriggerQuery triggers = TriggerQuery::Hit);
    static Vector3 GetGravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
