#pragma once
#include <array>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Node;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;        // from the other collider towards this one
    float separation = 0;  // negative while the two overlap
};

// A new contact as one side sees it: `collider`, `rigidbody` and `node` are the
// other side. The pointers are good during the call only.
struct Collision {
    static constexpr int MAX_CONTACTS = 4;

    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the other collider is attached to, if any
    Node* node = nullptr;
    Vector3 impulse;  // pushing this side, summed over the contact points of the step
    int contactCount = 0;
    std::array<ContactPoint, MAX_CONTACTS> contacts;
};

}  // namespace engine
