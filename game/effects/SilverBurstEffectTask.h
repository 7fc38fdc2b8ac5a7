#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/framework/TaskItem.h"

namespace TavrelGame::GameShuvel {

class ItemDropQueue;

// Turns gold coins on the table silver: it queues, one a frame, as many
// conversions of a random gold coin into a silver coin as asked. They run after
// it, one by one, each with its push-around; one that finds no gold coin left does nothing.
class SilverBurstEffectTask {
public:
    static constexpr const char* TASK_NAME = "SilverBurstEffect";

    explicit SilverBurstEffectTask(ItemDropQueue* dropQueue) : _dropQueue(dropQueue) {}

    std::shared_ptr<TaskItem> ShowEffect(int amount);

private:
    static engine::Routine Burst(engine::Ref<ItemDropQueue> dropQueue, int amount);

    engine::Ref<ItemDropQueue> _dropQueue;
};

}  // namespace TavrelGame::GameShuvel
