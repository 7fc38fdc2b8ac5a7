/*
 * Stores a sphere's centre and radius, reports each change, and builds the Bullet shape for a
 * given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale,
                                                              const ShapeSettings&) const {
    // Mirrored axes count by their size: scale (1, -3, 2) with radius 0.5 gives 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return ShapeFactory::Sphere(m_radius * s);
}

}  // namespace engine
