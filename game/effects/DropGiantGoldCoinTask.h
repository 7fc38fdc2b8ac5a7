#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemManager;

// The giant gold coin: it hangs over the middle of the player's drop region
// with a whoosh, falls standing nearly upright, is followed by as many gold
// coins as the ability gives, and once it lies on the table it sets off an
// earthquake from where it lies. The drop queue waits until it has landed.
class DropGiantGoldCoinTask {
public:
    static constexpr const char* TASK_NAME = "DropGiantGoldCoin";
    static constexpr float HANG_HEIGHT = 2;
    static constexpr float HANG_SECONDS = 0.2f;
    static constexpr float TILT = 85;
    // The follow-up coins start this long after the giant coin was let go, one a frame, this much higher.
    static constexpr float FOLLOW_UP_DELAY = 0.5f;
    static constexpr float FOLLOW_UP_HEIGHT = 1;
    static constexpr int EARTHQUAKE_LEVEL = 3;

    explicit DropGiantGoldCoinTask(ItemManager* itemManager) : _itemManager(itemManager) {}

    std::shared_ptr<TaskItem> DoDropGiantGoldCoin();

private:
    static engine::Routine DropGiantGoldCoin(engine::Ref<ItemManager> itemManager);

    engine::Ref<ItemManager> _itemManager;
};

}  // namespace TavrelGame::GameShuvel
