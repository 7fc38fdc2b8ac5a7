#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// A capsule along one local axis (0 X, 1 Y, 2 Z); the height includes both caps.
class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(2.0f) {}

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  const ShapeSettings& settings) const override;
};

}  // namespace engine
