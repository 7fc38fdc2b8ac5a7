/*
 * Keeps the centre, radius, height and axis of a round collider, and reports each set value
 * through ShapeChanged. The scaled sizes are computed on request, so the stored ones stay in local
 * units.
 */
#include "engine/physics/AxialCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AxialCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void AxialCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void AxialCollider::SetDirection(int axis) {
    m_direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

float AxialCollider::ScaledRadius(const Vector3& scale) const {
    // The modulo picks the two axes across: for direction 1 these are 2 and 0, so scale (2, 3, -4)
    // multiplies the radius by 4.
    float across = std::max(std::fabs(scale[(m_direction + 1) % 3]), std::fabs(scale[(m_direction + 2) % 3]));
    return m_radius * across;
}

float AxialCollider::ScaledHeight(const Vector3& scale) const {
    return m_height * std::fabs(scale[m_direction]);
}

}  // namespace engine
