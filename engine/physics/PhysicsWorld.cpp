/*
 * Passes the public physics calls on to a PhysicsWorldImpl that each world owns, and tracks which
 * world is current. The implementation is created in the constructor and released in the
 * destructor, so the forwarding methods use it without a null check. The statistics calls go one
 * level deeper, to the object behind Bullet().
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

namespace {
PhysicsWorld* g_current = nullptr;
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : m_impl(std::make_unique<PhysicsWorldImpl>(settings)) {
    // Set only after the implementation has been built: if that throws, the previous current world
    // stays in place.
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    m_impl.reset();
    // Destroying an older world must not clear the pointer to a newer one: if A and then B are
    // made, destroying A leaves B current.
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

void PhysicsWorld::FixedStep(float dt) {
    m_impl->FixedStep(dt);
}
void PhysicsWorld::Render(float alpha) {
    m_impl->Render(alpha);
}
void PhysicsWorld::FrameEnd() {
    m_impl->FrameEnd();
}

const PhysicsSettings& PhysicsWorld::GetSettings() const {
    return m_impl->Settings();
}
void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    m_impl->SetSettings(settings);
}
Vector3 PhysicsWorld::GetGravity() const {
    // Read from the same settings that GetSettings returns, so there is no second copy of gravity
    // here to keep in step.
    return m_impl->Settings().gravity;
}
void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_impl->SetGravity(gravity);
}
const std::shared_ptr<PhysicsMaterial>& PhysicsWorld::GetDefaultMaterial() const {
    return m_impl->DefaultMaterial();
}
void PhysicsWorld::SetDefaultMaterial(std::shared_ptr<PhysicsMaterial> material) {
    m_impl->SetDefaultMaterial(std::move(material));
}

void PhysicsWorld::SyncTransforms() {
    m_impl->Sync();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, TriggerQuery triggers) {
    return m_impl->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                LayerMask mask, TriggerQuery triggers) {
    return m_impl->OverlapSphere(center, radius, results, mask, triggers);
}

int PhysicsWorld::BodyCount() const {
    return m_impl->BodyCount();
}
int PhysicsWorld::AwakeBodyCount() const {
    return m_impl->AwakeBodyCount();
}
const PhysicsStats& PhysicsWorld::Stats() const {
    return m_impl->Bullet().Stats();
}
void PhysicsWorld::ResetStats() {
    m_impl->Bullet().ResetStats();
}

}  // namespace engine
