#pragma once
// New contacts and trigger entries of a step, raised to PhysicsListener
// components. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;

class ContactEvents {
public:
    // Notes the manifolds that touch for the first time since they last broke.
    void Collect(btDispatcher& dispatcher);
    // Raises what was collected, on both colliders of each pair.
    void Deliver();

private:
    struct Pending {
        bool trigger = false;
        Ref<Collider> a, b;
        Collision forA;  // pointers filled at delivery
        Collision forB;
    };

    std::vector<Pending> m_pending;
};

}  // namespace engine
