/*
 * Declares a box collider that keeps its centre and full size in local units; the scale comes in
 * only when CreateShape runs, and the centre is handed out separately through ShapeCenter.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 GetCenter() const { return m_center; }
    void SetCenter(const Vector3& center);
    Vector3 GetSize() const { return m_size; }
    void SetSize(const Vector3& size);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  const ShapeSettings& settings) const override;
    Vector3 ShapeCenter() const override { return m_center; }

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::One();
};

}  // namespace engine
