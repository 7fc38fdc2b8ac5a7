/*
 * Ties each Bullet object to its engine component: both constructors give Bullet the address of
 * their own info member as user pointer, so a state must stay at one address.
 */
#include "engine/physics/bullet/PhysicsState.h"

#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {

RigidbodyState::RigidbodyState(Rigidbody* owner_)
    : owner(owner_),
      body(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, ShapeFactory::Empty(), btVector3(1, 1, 1))) {
    info.kind = ObjectInfo::Kind::Body;
    info.body = owner_;
    body.setUserPointer(&info);
}

ColliderState::ColliderState(Collider* owner_) : owner(owner_) {
    info.collider = owner_;
    object.setUserPointer(&info);
}

}  // namespace engine
