/*
 * Describes a sphere to the collider base class: the setters report changes through ShapeChanged,
 * CreateShape applies the scale to the radius, and ShapeCenter returns the centre without scaling
 * it.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the node's scale.
class SphereCollider : public Collider {
public:
    Vector3 GetCenter() const { return m_center; }
    void SetCenter(const Vector3& center);
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  const ShapeSettings& settings) const override;
    Vector3 ShapeCenter() const override { return m_center; }

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

}  // namespace engine
