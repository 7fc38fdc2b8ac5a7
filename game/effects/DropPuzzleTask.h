#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemManager;

// Drops one puzzle piece, named by its template, at the centre of the player's drop region.
class DropPuzzleTask {
public:
    static constexpr const char* TASK_NAME = "DropPuzzle";

    explicit DropPuzzleTask(ItemManager* itemManager) : _itemManager(itemManager) {}

    std::shared_ptr<TaskItem> DropPuzzle(const std::string& name);

private:
    static engine::Routine Drop(engine::Ref<ItemManager> itemManager, std::string name);

    engine::Ref<ItemManager> _itemManager;
};

}  // namespace TavrelGame::GameShuvel
