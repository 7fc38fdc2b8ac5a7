#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 X, 1 Y, 2 Z); the height includes both caps.
class CapsuleCollider : public Collider {
public:
    Vector3 GetCenter() const { return m_center; }
    void SetCenter(const Vector3& center);
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_height; }
    void SetHeight(float height);
    int GetDirection() const { return m_direction; }
    void SetDirection(int axis);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  const ShapeSettings& settings) const override;
    Vector3 ShapeCenter() const override { return m_center; }

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
