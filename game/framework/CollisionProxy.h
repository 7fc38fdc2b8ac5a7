#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsListener.h"

namespace engine {
class Collider;
}

namespace TavrelGame {

class ICollision;

// Forwards the trigger entries of a collider to the first ICollision handler
// on its own node or above it (the item collector listens to its trigger volumes so).
class CollisionProxy : public engine::Component, public engine::PhysicsListener {
public:
    // Set with the scene: the trigger collider on the same node.
    engine::Ref<engine::Collider> _collider;

    ICollision* GetHandler() const;
    void OnTriggerEnter(engine::Collider* other) override;

protected:
    void Awake() override;

private:
    // The handler's component, so that a destroyed handler is never called.
    engine::Ref<engine::Component> _collision;
};

}  // namespace TavrelGame
