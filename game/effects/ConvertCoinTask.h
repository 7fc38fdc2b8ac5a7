#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/EntityBuildInfo.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemManager;

// Turns a random gold coin lying on the table into another coin, in its place
// and motion, and nudges its neighbours with a push-around. Without a gold
// coin on the table nothing happens.
class ConvertCoinTask {
public:
    static constexpr const char* TASK_NAME = "ConvertCoin";

    explicit ConvertCoinTask(ItemManager* itemManager) : _itemManager(itemManager) {}

    std::shared_ptr<TaskItem> DoConvertRandomGoldCoinTo(std::shared_ptr<EntityBuildInfo> buildInfo);

private:
    static engine::Routine Convert(engine::Ref<ItemManager> itemManager,
                                   std::shared_ptr<EntityBuildInfo> buildInfo);

    engine::Ref<ItemManager> _itemManager;
};

}  // namespace TavrelGame::GameShuvel
