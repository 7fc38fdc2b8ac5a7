#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/EntityBuildInfo.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemManager;

// Drops one coin (or any item a build information names) into a drop region:
// the output region in the middle of the table or the player's input region,
// at its centre or anywhere in it. Coins dropped into the output region come
// tilted (a gem leans one way, any other coin the other); into the input region, flat.
class DropCoinTask {
public:
    static constexpr const char* TASK_NAME = "DropCoin";
    static constexpr float OUTPUT_GEM_TILT = 30;
    static constexpr float OUTPUT_COIN_TILT = -60;
    static constexpr float INPUT_TILT = 0;

    explicit DropCoinTask(ItemManager* itemManager) : _itemManager(itemManager) {}

    std::shared_ptr<TaskItem> DoDropCoin(std::shared_ptr<EntityBuildInfo> buildInfo, bool output,
                                         bool random);

private:
    static engine::Routine DropCoin(engine::Ref<ItemManager> itemManager,
                                    std::shared_ptr<EntityBuildInfo> buildInfo, bool output, bool random);

    engine::Ref<ItemManager> _itemManager;
};

}  // namespace TavrelGame::GameShuvel
