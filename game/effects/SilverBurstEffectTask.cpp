/*
 * Runs as one short task that only queues conversions; the drop queue plays them later as tasks of
 * their own.
 */
#include "game/effects/SilverBurstEffectTask.h"

#include "game/effects/ItemDropQueue.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<TaskItem> SilverBurstEffectTask::ShowEffect(int amount) {
    return TaskItem::Create(TASK_NAME, Burst(_dropQueue, amount));
}

engine::Routine SilverBurstEffectTask::Burst(engine::Ref<ItemDropQueue> dropQueue, int amount) {
    co_yield engine::Wait::Frame();
    for (int i = 0; i < amount; ++i) {
        // Looked up again after each frame's wait, because the queue may have been destroyed
        // meanwhile; the burst then stops early.
        ItemDropQueue* queue = dropQueue.Get();
        if (!queue) co_return;
        auto silver = std::make_shared<EntityBuildInfo>();
        silver->prefabName = EntityName::SilverCoin;
        queue->ConvertRandomGoldCoinToCoin(std::move(silver));
        co_yield engine::Wait::Frame();
    }
}

}  // namespace TavrelGame::GameShuvel
