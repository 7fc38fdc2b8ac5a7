#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemManager;

// Drops one bonus box at the centre of the player's drop region.
class DropBonusBoxTask {
public:
    static constexpr const char* TASK_NAME = "DropBonusBox";

    explicit DropBonusBoxTask(ItemManager* itemManager) : _itemManager(itemManager) {}

    std::shared_ptr<TaskItem> DropBonusBox();

private:
    static engine::Routine Drop(engine::Ref<ItemManager> itemManager);

    engine::Ref<ItemManager> _itemManager;
};

}  // namespace TavrelGame::GameShuvel
