#pragma once

namespace engine {
class Collider;
}

namespace TavrelGame {

// Handles trigger entries that a CollisionProxy forwards from a child collider.
class ICollision {
public:
    virtual ~ICollision() = default;
    // `from` is the proxy's own collider, `other` the collider that entered.
    virtual void OnTriggerEnterEx(engine::Collider* from, engine::Collider* other) = 0;
};

}  // namespace TavrelGame
