#pragma once
// The physics world's implementation. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ContactEvents.h"
#include "engine/physics/bullet/PhysicsState.h"
#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {

class Node;

// Defined by concern: PhysicsWorldImpl.cpp (settings, the order of a step),
// PhysicsWorldColliders.cpp, PhysicsWorldBodies.cpp, PhysicsWorldSync.cpp (moved
// nodes into Bullet), PhysicsWorldRest.cpp, PhysicsWorldPoses.cpp (poses back to
// nodes, stepped and rendered), PhysicsWorldQueries.cpp; ContactEvents raises contacts.
class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(const PhysicsSettings& settings);
    ~PhysicsWorldImpl();

    BulletWorld& Bullet() { return m_bullet; }
    const PhysicsSettings& Settings() const { return m_bullet.Settings(); }
    void SetSettings(const PhysicsSettings& settings);
    void SetGravity(const Vector3& gravity);
    const std::shared_ptr<PhysicsMaterial>& DefaultMaterial() const { return m_defaultMaterial; }
    void SetDefaultMaterial(std::shared_ptr<PhysicsMaterial> material);

    // --- components ---
    void AddBody(RigidbodyState& b);
    void RemoveBody(RigidbodyState& b);
    // Mass, drag, gravity, detection mode changed: re-applied in place.
    void BodyPropertiesChanged(RigidbodyState& b);
    // Kinematic flag changed: the body goes out of Bullet and back in.
    void BodyKindChanged(RigidbodyState& b);
    void Thaw(RigidbodyState& b);
    void Freeze(RigidbodyState& b);
    bool IsResting(const RigidbodyState& b) const;

    void AddCollider(ColliderState& c);
    void RemoveCollider(ColliderState& c);
    // Size, trigger flag or node scale changed: placed again at the next sync.
    void ColliderChanged(ColliderState& c);
    void ColliderMaterialChanged(ColliderState& c);

    // --- the step ---
    // Places new and changed colliders and bodies.
    void Resolve() { ResolvePending(); }
    // Resolve, then moved nodes and layers into Bullet.
    void Sync();
    void FixedStep(float dt);
    void Render(float alpha);
    void FrameEnd();

    // --- queries ---
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask, TriggerQuery triggers);
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, LayerMask mask,
                      TriggerQuery triggers);

    int BodyCount() const { return m_bullet.Rest().BodyCount(); }
    int AwakeBodyCount() const { return m_bullet.Rest().AwakeCount(); }

    // Bullet shape of a collider for bounds, built when missing. Null if it has none.
    static const btCollisionShape* ShapeForBounds(const ColliderState& c,
                                                  std::unique_ptr<btCollisionShape>& temp);

private:
    template <typename T>
    static void EraseValue(std::vector<T*>& list, T* value) {
        auto it = std::find(list.begin(), list.end(), value);
        if (it != list.end()) list.erase(it);
    }

    // PhysicsWorldColliders.cpp
    ShapeSettings ShapesFor(bool dynamicBody) const { return ShapeSettings::From(Settings(), dynamicBody); }
    bool EnsureShape(ColliderState& c, bool forDynamic);
    Rigidbody* FindBody(const ColliderState& c) const;
    btTransform LocalInBody(const ColliderState& c, const RigidbodyState& b) const;
    static btTransform NodeFrame(const Node* node);

    void ResolvePending();
    void Place(ColliderState& c, Rigidbody* body);
    void Unplace(ColliderState& c);
    void InsertStatic(ColliderState& c);
    void RemoveObject(ColliderState& c);
    void ApplyMaterial(btCollisionObject& object, const Collider* collider) const;

    // PhysicsWorldBodies.cpp
    void BuildBodyShape(RigidbodyState& b);
    static BulletWorld::BodyConfig ConfigOf(const RigidbodyState& b);
    void ApplyBodyProperties(RigidbodyState& b);
    void ApplyDamping(RigidbodyState& b, float dt);
    void InsertBody(RigidbodyState& b);
    void RemoveFromBullet(RigidbodyState& b);
    void RebuildBody(RigidbodyState& b);

    // PhysicsWorldSync.cpp
    void SyncBody(RigidbodyState& b);
    void SyncObject(ColliderState& c);
    void TeleportBody(RigidbodyState& b);
    void Refilter(btCollisionObject& object, int layer, bool isBody);

    // PhysicsWorldRest.cpp
    void ThawAround(const btCollisionObject& object);

    // PhysicsWorldPoses.cpp
    void WriteBack();
    void WriteNode(Node* node, const btTransform& pose);
    // Notes the node versions as they are now, so what this world wrote is no teleport.
    static void RecordVersions(RigidbodyState& b);

    BulletWorld m_bullet;
    std::shared_ptr<PhysicsMaterial> m_defaultMaterial;
    std::vector<RigidbodyState*> m_bodies;
    std::vector<ColliderState*> m_colliders;  // every registered collider
    std::vector<ColliderState*> m_objects;    // colliders with Bullet objects of their own
    std::vector<ColliderState*> m_pending;
    std::vector<RigidbodyState*> m_dirtyBodies;
    std::vector<RigidbodyState*> m_moved;  // moved in the last step: rendered in between
    ContactEvents m_events;
    uint32_t m_matrixVersion = 0;
    float m_lastDt = 0;

    // Node write-back: the last parent's inverse, reused across siblings.
    const Node* m_cachedParent = nullptr;
    uint32_t m_cachedParentVersion = 0;
    Matrix4x4 m_cachedParentInverse;
    Quaternion m_cachedParentRotationInverse;
};

}  // namespace engine
