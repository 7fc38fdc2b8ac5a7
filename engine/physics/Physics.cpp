/*
 * Forwards static physics calls to the current world, looked up afresh on each call, so no pointer
 * outlives a world change. With no world, queries report nothing found and a gravity change is
 * dropped.
 */
#include "engine/physics/Physics.h"

#include "engine/log/Log.h"

namespace engine {

namespace {
PhysicsWorld* World(const char* what) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) Log::Warning(Str(what, ": no physics world is running"));
    return world;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, TriggerQuery triggers) {
    PhysicsWorld* world = World("Raycast");
    // Without a world, `hit` is left untouched, so read it only after a true result.
    return world && world->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, LayerMask mask,
                           TriggerQuery triggers) {
    PhysicsWorld* world = World("OverlapSphere");
    return world ? world->OverlapSphere(center, radius, results, mask, triggers) : 0;
}

Vector3 Physics::GetGravity() {
    // Looks the world up directly, so reading gravity without one logs nothing and gives the
    // default settings' value.
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->GetGravity() : PhysicsSettings().gravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* world = World("SetGravity")) world->SetGravity(gravity);
}

}  // namespace engine
