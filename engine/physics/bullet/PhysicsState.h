#pragma once
// The Bullet side of the physics components. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;
class PhysicsWorldImpl;

// What a Bullet object stands for; its user pointer.
struct ObjectInfo {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    Rigidbody* body = nullptr;                      // a body, or the body a trigger follows
    Collider* collider = nullptr;                   // the one collider of this object
    const std::vector<Collider*>* parts = nullptr;  // a compound's colliders by child index

    Collider* ColliderAt(int childIndex) const {
        if (parts) {
            if (childIndex >= 0 && childIndex < static_cast<int>(parts->size()))
                return (*parts)[static_cast<size_t>(childIndex)];
            return parts->empty() ? nullptr : parts->front();
        }
        return collider;
    }
    static ObjectInfo* Of(const btCollisionObject* object) {
        return static_cast<ObjectInfo*>(object->getUserPointer());
    }
};

struct RigidbodyState {
    explicit RigidbodyState(Rigidbody* owner);

    Rigidbody* owner;
    btRigidBody body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> compoundParts;             // by child index
    btTransform offset = btTransform::getIdentity();  // the shape's frame in the node's frame
    btTransform offsetInverse = btTransform::getIdentity();
    bool hasOffset = false;
    std::vector<Collider*> solids;    // attached colliders that push
    std::vector<Collider*> triggers;  // attached trigger colliders (objects of their own)
    bool hasChildColliders = false;   // a collider sits on another node than the body's
    ObjectInfo info;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool kinematic = false;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;

    PhysicsWorldImpl* world = nullptr;  // registered while enabled
    bool inBullet = false;
    bool dirty = true;  // shape to rebuild before it steps
    uint32_t nodeVersion = 0;
    int layer = -1;

    // Kinematic moves, applied at the next step.
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    bool movedByKinematicMove = false;

    // Node-frame poses after the last two steps, for rendering in between.
    btTransform previous = btTransform::getIdentity();
    btTransform current = btTransform::getIdentity();
    bool rendered = false;
    uint32_t renderedVersion = 0;
};

struct ColliderState {
    explicit ColliderState(Collider* owner);

    enum class Place { None, Static, Solid, Trigger };

    Collider* owner;
    std::unique_ptr<btCollisionShape> shape;
    bool shapeDirty = true;
    Vector3 builtScale;
    bool builtForDynamic = false;

    btCollisionObject object;  // used when static or a trigger
    ObjectInfo info;
    Place place = Place::None;
    Rigidbody* attached = nullptr;
    btTransform local = btTransform::getIdentity();  // in the attached body's node frame

    PhysicsWorldImpl* world = nullptr;  // registered while enabled
    int registryIndex = -1;             // in the world's list of colliders
    bool pending = false;               // to place (again) at the next sync
    bool inBullet = false;
    uint32_t nodeVersion = 0;
    int layer = -1;
};

}  // namespace engine
