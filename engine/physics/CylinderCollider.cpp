#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {

void CylinderCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void CylinderCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void CylinderCollider::SetDirection(int axis) {
    m_direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CylinderCollider::CreateShape(const Vector3& scale,
                                                                const ShapeSettings& settings) const {
    float along = std::fabs(scale[m_direction]);
    float across = std::max(std::fabs(scale[(m_direction + 1) % 3]), std::fabs(scale[(m_direction + 2) % 3]));
    return ShapeFactory::Cylinder(m_radius * across, m_height * along * 0.5f, m_direction, settings);
}

}  // namespace engine
