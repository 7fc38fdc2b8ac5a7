#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/Event.h"
#include "game/framework/ICollision.h"

namespace engine {
class Collider;
}

namespace TavrelGame::GameShuvel {

class GameItem;

// Decides what leaves the machine. The trigger along the front edge marks an
// item as leaving at the front; the water trigger below the table collects
// every item that reaches it, front or side. An item is collected exactly
// once, when it reaches the water, and is paid only if it crossed the front
// trigger first (or is forced by a reward).
class GameItemCollector : public engine::Component, public ICollision {
public:
    // Set with the scene: the trigger collider along the front edge.
    engine::Ref<engine::Collider> _frontCollider;

    // Raised with every item collected.
    Event<GameItem*> m_onCollectGameItemEvent;

    void OnTriggerEnterEx(engine::Collider* from, engine::Collider* other) override;
    // Collects the item as if it had reached the water (also for items found out of place).
    void CollectInWater(GameItem* gameItem);
};

}  // namespace TavrelGame::GameShuvel
