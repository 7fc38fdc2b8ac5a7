#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// An exact flat cylinder along one local axis (0 X, 1 Y, 2 Z): a coin, a post.
class CylinderCollider : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(1.0f) {}

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  const ShapeSettings& settings) const override;
};

}  // namespace engine
