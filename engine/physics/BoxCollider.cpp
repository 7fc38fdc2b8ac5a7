/*
 * Turns a box's size and the node scale into a Bullet shape, and reports edits through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale,
                                                           const ShapeSettings& settings) const {
    // The factory is given half-sizes: size 2 under scale 3 becomes 3.
    return ShapeFactory::Box(Vector3::Scale(m_size, scale) * 0.5f, settings);
}

}  // namespace engine
