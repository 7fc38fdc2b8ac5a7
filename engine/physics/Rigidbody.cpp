/*
 * Gives game code control of a body whose settings and btRigidBody live together in one owned
 * RigidbodyState. Enabling hands that state to the current world and disabling takes it back.
 * Setters store the value first and then, if the state is in a world, ask that world to refresh
 * Bullet, so values set earlier are kept until the body joins. Calls that change motion follow one
 * order: thaw a resting body, activate it, then change its velocity or force. The pose is read
 * from and written to the node, not the Bullet body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

// The state exists from construction on, so setters work before the body is in a world.
Rigidbody::Rigidbody() : m_state(std::make_unique<RigidbodyState>(this)) {}

Rigidbody::~Rigidbody() {
    // The world refers to the state and the btRigidBody inside it, so it must let go before
    // m_state is freed.
    if (m_state->world) m_state->world->RemoveBody(*m_state);
}

void Rigidbody::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world the body stays out of the simulation; its settings are still stored, and
    // enabling it again later looks for a world anew.
    if (!world) {
        Log::Warning(Str("Rigidbody on \"", GetNode()->GetName(), "\": no physics world is running"));
        return;
    }
    world->Internal().AddBody(*m_state);
}

void Rigidbody::OnDisable() {
    if (m_state->world) m_state->world->RemoveBody(*m_state);
    // A body comes back still, as one taken from a pool should.
    m_state->body.setLinearVelocity(btVector3(0, 0, 0));
    m_state->body.setAngularVelocity(btVector3(0, 0, 0));
    m_state->body.clearForces();
}

namespace {
bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(const Vector3& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
}  // namespace

float Rigidbody::GetMass() const {
    return m_state->mass;
}
void Rigidbody::SetMass(float mass) {
    // Zero, negative, infinite and NaN masses all fail here and the old mass stays, so later
    // divisions by mass are by a positive number.
    if (!(mass > 0) || !Finite(mass)) {
        Log::Warning(Str("Rigidbody on \"", GetNode()->GetName(), "\": mass ", mass, " refused; it stays ",
                         m_state->mass));
        return;
    }
    m_state->mass = mass;
    if (m_state->world) m_state->world->BodyPropertiesChanged(*m_state);
}

float Rigidbody::GetDrag() const {
    return m_state->drag;
}
void Rigidbody::SetDrag(float drag) {
    // Negative, infinite and NaN values become 0, meaning no drag, rather than being refused as a
    // bad mass is.
    m_state->drag = Finite(drag) && drag > 0 ? drag : 0;
    if (m_state->world) m_state->world->BodyPropertiesChanged(*m_state);
}

float Rigidbody::GetAngularDrag() const {
    return m_state->angularDrag;
}
void Rigidbody::SetAngularDrag(float angularDrag) {
    m_state->angularDrag = Finite(angularDrag) && angularDrag > 0 ? angularDrag : 0;
    if (m_state->world) m_state->world->BodyPropertiesChanged(*m_state);
}

bool Rigidbody::GetUseGravity() const {
    return m_state->useGravity;
}
void Rigidbody::SetUseGravity(bool useGravity) {
    if (m_state->useGravity == useGravity) return;
    m_state->useGravity = useGravity;
    if (m_state->world) m_state->world->BodyPropertiesChanged(*m_state);
}

bool Rigidbody::IsKinematic() const {
    return m_state->kinematic;
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_state->kinematic == kinematic) return;
    // Thaws while `kinematic` still tells the kind the body was put to rest as; the flag changes
    // only afterwards.
    if (m_state->world) m_state->world->Thaw(*m_state);
    m_state->kinematic = kinematic;
    if (kinematic) {
        m_state->body.setLinearVelocity(btVector3(0, 0, 0));
        m_state->body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (m_state->world) m_state->world->BodyKindChanged(*m_state);
}

CollisionDetectionMode Rigidbody::GetCollisionDetectionMode() const {
    return m_state->detection;
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (m_state->detection == mode) return;
    m_state->detection = mode;
    if (m_state->world) m_state->world->BodyPropertiesChanged(*m_state);
}

Vector3 Rigidbody::GetVelocity() const {
    return FromBt(m_state->body.getLinearVelocity());
}
void Rigidbody::SetVelocity(const Vector3& velocity) {
    // One NaN in a velocity would spread to the pose and to touching bodies, so such input is
    // dropped silently.
    if (!Finite(velocity)) return;
    if (m_state->world) m_state->world->Thaw(*m_state);
    m_state->body.setLinearVelocity(ToBt(velocity));
    // `true` activates the body even when it is flagged static or kinematic, and restarts Bullet's
    // deactivation timer.
    m_state->body.activate(true);
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return FromBt(m_state->body.getAngularVelocity());
}
void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!Finite(angularVelocity)) return;
    if (m_state->world) m_state->world->Thaw(*m_state);
    m_state->body.setAngularVelocity(ToBt(angularVelocity));
    m_state->body.activate(true);
}

Vector3 Rigidbody::GetPosition() const {
    return GetNode()->GetPosition();
}
void Rigidbody::SetPosition(const Vector3& position) {
    GetNode()->SetPosition(position);
}
Quaternion Rigidbody::GetRotation() const {
    return GetNode()->GetRotation();
}
void Rigidbody::SetRotation(const Quaternion& rotation) {
    GetNode()->SetRotation(rotation);
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
    const Node* node = GetNode();
    // Without an offset the node's origin is the centre of mass. Otherwise the offset is applied
    // in the node's frame: an unturned node at (1, 0, 0) with an offset of (0, 2, 0) gives (1, 2,
    // 0).
    if (!m_state->hasOffset) return node->GetPosition();
    btTransform t = ToBt(node->GetPosition(), node->GetRotation()) * m_state->offset;
    return FromBt(t.getOrigin());
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!m_state->kinematic || !m_state->inBullet) {
        SetPosition(position);
        return;
    }
    // Only the target is noted here. A second call before it is used replaces the first, and
    // position and rotation have separate flags, so either can be moved alone.
    m_state->movePosition = position;
    m_state->hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!m_state->kinematic || !m_state->inBullet) {
        SetRotation(rotation);
        return;
    }
    m_state->moveRotation = rotation.Normalized();
    m_state->hasMoveRotation = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_state->kinematic || !Finite(force)) return;
    if (m_state->world) m_state->world->Thaw(*m_state);
    btRigidBody& b = m_state->body;
    b.activate(true);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(force));
            break;
        // Bullet divides by mass when it integrates, so multiplying first cancels it: acceleration
        // 3 on mass 2 becomes force 6, which gives 3 again.
        case ForceMode::Acceleration:
            b.applyCentralForce(ToBt(force * m_state->mass));
            break;
        // Acts on the velocity at once, without waiting for the step: impulse 6 on mass 2 adds 3
        // units per second.
        case ForceMode::Impulse:
            b.setLinearVelocity(b.getLinearVelocity() + ToBt(force / m_state->mass));
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + ToBt(force));
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_state->kinematic || !Finite(torque)) return;
    if (m_state->world) m_state->world->Thaw(*m_state);
    btRigidBody& b = m_state->body;
    b.activate(true);
    // Brings the world inverse inertia in line with the present rotation; the Impulse case below
    // reads it.
    b.updateInertiaTensor();
    btVector3 t = ToBt(torque);
    // The body's world inertia applied to t, from its principal moments.
    auto inertiaTimes = [&b](const btVector3& v) {
        const btMatrix3x3& r = b.getWorldTransform().getBasis();
        // Turns v into the body's axes, scales it by each principal moment and turns it back. For
        // an unturned body with moments (2, 3, 4), v = (1, 1, 1) gives torque (2, 3, 4), which
        // Bullet's inverse inertia makes (1, 1, 1) again.
        return r * (b.getLocalInertia() * (r.transpose() * v));
    };
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b.applyTorque(inertiaTimes(t));
            break;
        case ForceMode::Impulse:
            b.setAngularVelocity(b.getAngularVelocity() + b.getInvInertiaTensorWorld() * t);
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t);
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (m_state->kinematic || !Finite(force) || !Finite(position)) return;
    if (m_state->world) m_state->world->Thaw(*m_state);
    btRigidBody& b = m_state->body;
    b.activate(true);
    b.updateInertiaTensor();
    // Bullet wants the point relative to the centre of mass, along world axes. An arm of (1, 0, 0)
    // with force (0, 1, 0) gives torque (0, 0, 1).
    btVector3 arm = ToBt(position - GetWorldCenterOfMass());
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * m_state->mass, arm);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, arm);
            break;
        // Scaling by mass makes the centre's velocity change by exactly `force`; the spin still
        // depends on the arm and the inertia.
        case ForceMode::VelocityChange:
            b.applyImpulse(f * m_state->mass, arm);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 com = GetWorldCenterOfMass();
    float distance = Vector3::Distance(com, center);
    // Bodies out of reach return here, before AddForce could wake them.
    if (radius > 0 && distance > radius) return;
    // Force 10 with radius 4 at distance 1 has falloff 0.75 and pushes with 7.5.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push up without changing the falloff: a body at (1, 0, 0),
    // centre at the origin and modifier 1 give the direction of (1, 1, 0).
    Vector3 dir = (com - (center - Vector3::Up() * upwardsModifier)).Normalized();
    // A centre of mass exactly on the lowered source has no direction away from it, so it is
    // pushed up.
    if (dir.SqrMagnitude() == 0) dir = Vector3::Up();
    AddForce(dir * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    return m_state->world && m_state->world->IsResting(*m_state);
}

void Rigidbody::Sleep() {
    if (m_state->world) m_state->world->Freeze(*m_state);
}

void Rigidbody::WakeUp() {
    // Two kinds of sleep end here: Thaw ends the world's own resting state, activate ends Bullet's
    // island sleeping.
    if (m_state->world) m_state->world->Thaw(*m_state);
    m_state->body.activate(true);
}

}  // namespace engine
