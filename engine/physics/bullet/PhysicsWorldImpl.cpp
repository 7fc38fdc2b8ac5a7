/*
 * Fixes the order of a physics step and spreads world-wide changes over the registered bodies and
 * colliders. FixedStep brings waiting components and moved nodes into Bullet, steps it, writes
 * poses back to the nodes and then delivers contacts, so handlers find nodes at their new poses.
 * Components are held by plain pointer and not owned.
 */
#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsWorldImpl::PhysicsWorldImpl(const PhysicsSettings& settings)
    : m_bullet(settings), m_defaultMaterial(PhysicsMaterial::Create("Default")) {
    m_matrixVersion = PhysicsLayers::MatrixVersion();
}

// Bodies go first because RemoveBody queues their colliders again, and RemoveCollider then clears
// those entries. Both loops run over copies, as removal edits the lists.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components outlive the world here: leave them unregistered and out of Bullet.
    for (RigidbodyState* b : std::vector(m_bodies))
        RemoveBody(*b);
    for (ColliderState* c : std::vector(m_colliders))
        RemoveCollider(*c);
}

void PhysicsWorldImpl::SetSettings(const PhysicsSettings& settings) {
    // Must be a copy: Settings() returns a reference to what Apply is about to replace, and the
    // comparison below needs the old margins.
    const PhysicsSettings old = Settings();
    m_bullet.Rest().ThawAll();
    m_bullet.Apply(settings);
    SetGravity(settings.gravity);
    bool shapes = old.defaultMargin != settings.defaultMargin ||
                  old.cylinderMargin != settings.cylinderMargin ||
                  old.exactCylinderBounds != settings.exactCylinderBounds;
    for (RigidbodyState* b : m_bodies) {
        if (!b->kinematic)
            b->body.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
        if (shapes) {
            for (Collider* c : b->solids)
                c->State().shapeDirty = true;
            RebuildBody(*b);
        }
    }
    if (shapes)
        for (ColliderState* c : std::vector(m_objects))
            ColliderChanged(*c);
}

void PhysicsWorldImpl::SetGravity(const Vector3& gravity) {
    PhysicsSettings s = Settings();
    s.gravity = gravity;
    // Bullet only updates the gravity of awake bodies.
    m_bullet.Rest().ThawAll();
    m_bullet.Apply(s);
    for (RigidbodyState* b : m_bodies) {
        b->body.activate(true);
        ApplyBodyProperties(*b);
    }
}

void PhysicsWorldImpl::SetDefaultMaterial(std::shared_ptr<PhysicsMaterial> material) {
    m_defaultMaterial = material ? std::move(material) : PhysicsMaterial::Create("Default");
    for (RigidbodyState* b : m_bodies)
        ApplyMaterial(b->body, b->solids.empty() ? nullptr : b->solids.front());
    for (ColliderState* c : m_objects)
        ApplyMaterial(c->object, c->owner);
}

void PhysicsWorldImpl::FixedStep(float dt) {
    if (dt <= 0) return;
    if (dt != m_lastDt) {
        m_lastDt = dt;
        for (RigidbodyState* b : m_bodies)
            ApplyDamping(*b, dt);
    }
    Sync();
    // WriteBack fills this list anew, so the marks of the last step's bodies are cleared before
    // they drop out of it.
    for (RigidbodyState* b : m_moved)
        b->rendered = false;
    m_moved.clear();
    m_bullet.StepSimulation(dt);
    WriteBack();
    m_bullet.UpdateRest(dt);
    m_events.Collect(*m_bullet.World().getDispatcher());
    m_events.Deliver();
}

}  // namespace engine
