#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct RigidbodyState;

// How AddForce and AddTorque change a body: a force (mass-dependent, over the
// step), an acceleration (over the step), an impulse (mass-dependent, at once)
// or a velocity change (at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Discrete tests overlaps at each step only, so a thin fast body can pass through
// thin geometry. The continuous modes (all three alike) sweep the body's shape
// along its motion around each step and stop it where it first touches; this
// needs a body with a single convex collider (see docs/physics.md).
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// A body moved by the physics world (or, when kinematic, by the game through
// MovePosition / MoveRotation). Its colliders are the colliders on its node and
// on descendants that have no body of their own; several colliders form a
// compound whose centre of mass is the node's origin and whose surface is the
// first collider's material; one collider keeps its own centre. Disabling it
// (or its node) stops it: it comes back without velocity.
//
// Drag: every step, before forces and gravity are added, the velocity is
// multiplied by 1 / (1 + drag * dt) and the angular velocity by
// 1 / (1 + angularDrag * dt).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float GetMass() const;
    void SetMass(float mass);
    float GetDrag() const;
    void SetDrag(float drag);
    float GetAngularDrag() const;
    void SetAngularDrag(float angularDrag);
    bool GetUseGravity() const;
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const;
    void SetIsKinematic(bool kinematic);
    CollisionDetectionMode GetCollisionDetectionMode() const;
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // The body's pose: the pose of its node (teleports when set).
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 GetWorldCenterOfMass() const;

    // A kinematic body goes there during the next physics step, so bodies it
    // pushes see its velocity. A dynamic body is teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `center`: direction from (center - upwardsModifier * up)
    // to the centre of mass, size force * (1 - distance / radius) with the
    // distance from `center` to the centre of mass; nothing beyond `radius`; a
    // radius of 0 gives the full force at any distance.
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    // Puts the body to rest where it is, until something wakes it. A body at
    // rest with nothing under it (put to sleep in the air, or its support
    // taken away quietly) wakes within about half a second and falls.
    void Sleep();
    void WakeUp();

    RigidbodyState& State() const { return *m_state; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<RigidbodyState> m_state;
};

}  // namespace engine
