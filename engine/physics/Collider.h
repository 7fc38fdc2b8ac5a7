#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"

class btCollisionShape;

namespace engine {

class PhysicsMaterial;
class Rigidbody;
struct ColliderState;
struct ShapeSettings;

// A shape on a node. Attached to the nearest enabled Rigidbody on its node or
// above; with none, it is static. A trigger detects entries and pushes nothing.
// Sizes are in the node's local units: the node's scale applies.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    const std::shared_ptr<PhysicsMaterial>& GetMaterial() const { return m_material; }
    // Null: the world's default material.
    void SetMaterial(std::shared_ptr<PhysicsMaterial> material);

    Rigidbody* GetAttachedRigidbody() const;
    // World-space bounds of the shape as it is now; empty at the node's position when it has none.
    Bounds GetBounds() const;

    ColliderState& State() const { return *m_state; }
    // Builds the shape for the given node scale; null when the collider has none.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                          const ShapeSettings& settings) const = 0;
    // The shape's centre in the node's local space.
    virtual Vector3 ShapeCenter() const { return Vector3::Zero(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a size changes.
    void ShapeChanged();

private:
    bool m_isTrigger = false;
    std::shared_ptr<PhysicsMaterial> m_material;
    std::unique_ptr<ColliderState> m_state;
};

}  // namespace engine
