// Resting bodies: the world's side of RestManager.
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

// Kinematic bodies and bodies outside the world are passed over here and in Freeze, as RestManager
// holds only dynamic bodies.
void PhysicsWorldImpl::Thaw(RigidbodyState& b) {
    if (b.inBullet && !b.kinematic) m_bullet.Rest().Thaw(&b.body);
}

void PhysicsWorldImpl::Freeze(RigidbodyState& b) {
    if (b.inBullet && !b.kinematic) m_bullet.Rest().Freeze(&b.body);
}

// A kinematic body is never reported as resting, even when it stands still.
bool PhysicsWorldImpl::IsResting(const RigidbodyState& b) const {
    return b.inBullet && !b.kinematic && m_bullet.Rest().IsResting(&b.body);
}

void PhysicsWorldImpl::ThawAround(const btCollisionObject& object) {
    m_bullet.ThawAround(object);
}

}  // namespace engine
