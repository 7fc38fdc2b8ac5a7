#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemManager;

// Drops a prize of a random kind and colour. Into the output region it is
// let go and the task ends; into the player's region it starts a unit higher,
// and once it has landed a sparkle marks it (the drop queue waits until then).
class DropPrizeTask {
public:
    static constexpr const char* TASK_NAME = "DropRandomPrize";
    static constexpr float INPUT_LIFT = 1;
    static constexpr float TURN = 10;

    explicit DropPrizeTask(ItemManager* itemManager) : _itemManager(itemManager) {}

    std::shared_ptr<TaskItem> DoDropRandomPrize(bool output, bool random);

private:
    static engine::Routine DropRandomPrize(engine::Ref<ItemManager> itemManager, bool output, bool random);

    engine::Ref<ItemManager> _itemManager;
};

}  // namespace TavrelGame::GameShuvel
