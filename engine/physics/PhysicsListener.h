#pragma once
#include "engine/physics/Collision.h"

namespace engine {

class Collider;

// Components that want physics events implement this next to Component. After
// each physics step the world calls it on the enabled components of the nodes
// involved: the collider's node and, when different, the node of the body the
// collider is attached to.
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    // Once per entry of `other` into a trigger; both the trigger's side and the other side hear it.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    // Once per new contact between two colliders; a contact that lasts raises nothing more.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
};

}  // namespace engine
