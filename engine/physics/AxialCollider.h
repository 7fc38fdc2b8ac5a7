#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A round shape along one local axis (0 X, 1 Y, 2 Z): a radius across it and
// a height along it. Under a scale the axis' own scale applies to the height
// and the larger of the other two to the radius.
class AxialCollider : public Collider {
public:
    Vector3 GetCenter() const { return m_center; }
    void SetCenter(const Vector3& center);
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_height; }
    void SetHeight(float height);
    int GetDirection() const { return m_direction; }
    void SetDirection(int axis);

    Vector3 ShapeCenter() const override { return m_center; }

protected:
    explicit AxialCollider(float height) : m_height(height) {}
    // The radius and height under the node's scale.
    float ScaledRadius(const Vector3& scale) const;
    float ScaledHeight(const Vector3& scale) const;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height;
    int m_direction = 1;
};

}  // namespace engine
