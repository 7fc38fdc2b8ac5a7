#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemManager;

// A rain of gold coins over the player's drop region, with its sound: as many
// coins as asked plus the shower ability's extra, one every COIN_INTERVAL.
class CoinShowerEffect {
public:
    static constexpr const char* TASK_NAME = "CoinShowerEffect";
    static constexpr float COIN_INTERVAL = 0.2f;
    // The coins start this much above the drop region, so they are seen to fall onto the heap.
    static constexpr float RAIN_HEIGHT = 1;

    explicit CoinShowerEffect(ItemManager* itemManager) : _itemManager(itemManager) {}

    std::shared_ptr<TaskItem> ShowEffect(int amount);

private:
    static engine::Routine Shower(engine::Ref<ItemManager> itemManager, int amount);

    engine::Ref<ItemManager> _itemManager;
};

}  // namespace TavrelGame::GameShuvel
