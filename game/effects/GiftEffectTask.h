#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemManager;

// A gift coin's present: two silver coins, then two draws of the gift list,
// falling into the player's drop region with the focus ring on each. A drawn
// coin falls the same way; any other gift is granted at once (a shower or a
// burst queues behind the gift).
class GiftEffectTask {
public:
    static constexpr const char* TASK_NAME = "GiftEffect";
    static constexpr int SILVER_COINS = 2;
    static constexpr int GIFT_REWARDS = 2;

    explicit GiftEffectTask(ItemManager* itemManager) : _itemManager(itemManager) {}

    std::shared_ptr<TaskItem> ShowEffect();

private:
    static engine::Routine Gift(engine::Ref<ItemManager> itemManager);

    engine::Ref<ItemManager> _itemManager;
};

}  // namespace TavrelGame::GameShuvel
