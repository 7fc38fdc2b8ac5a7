/*
 * Builds the cylinder from the scaled sizes of its base class; unlike the capsule, the factory
 * takes half the height here, so height 1 is passed as 0.5.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {

std::unique_ptr<btCollisionShape> CylinderCollider::CreateShape(const Vector3& scale,
                                                                const ShapeSettings& settings) const {
    return ShapeFactory::Cylinder(ScaledRadius(scale), ScaledHeight(scale) * 0.5f, GetDirection(), settings);
}

}  // namespace engine
