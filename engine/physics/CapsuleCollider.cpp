#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    m_direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale,
                                                               const ShapeSettings&) const {
    // Along the axis the axis' scale applies; across it the larger of the other two.
    float along = std::fabs(scale[m_direction]);
    float across = std::max(std::fabs(scale[(m_direction + 1) % 3]), std::fabs(scale[(m_direction + 2) % 3]));
    return ShapeFactory::Capsule(m_radius * across, m_height * along, m_direction);
}

}  // namespace engine
