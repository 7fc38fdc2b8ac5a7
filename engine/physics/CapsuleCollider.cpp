/*
 * Builds the capsule from the scaled sizes of its base class, passing the full height, caps
 * included; the shape settings are not used.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale,
                                                               const ShapeSettings&) const {
    return ShapeFactory::Capsule(ScaledRadius(scale), ScaledHeight(scale), GetDirection());
}

}  // namespace engine
