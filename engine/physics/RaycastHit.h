#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// What a ray cast found. The pointers are good until the end of the frame.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // the surface's normal at the point, facing the ray's origin
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider is attached to, if any
};

}  // namespace engine
