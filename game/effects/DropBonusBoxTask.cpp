/*
 * Waits a frame, then creates a bonus box and hands it to the item manager to drop at the centre
 * of the input region.
 */
#include "game/effects/DropBonusBoxTask.h"

#include "game/effects/DropTaskSupport.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<TaskItem> DropBonusBoxTask::DropBonusBox() {
    return TaskItem::Create(TASK_NAME, Drop(_itemManager));
}

engine::Routine DropBonusBoxTask::Drop(engine::Ref<ItemManager> itemManager) {
    co_yield engine::Wait::Frame();
    // Resolved only after the wait, so the manager is looked up at the moment it is needed.
    ItemManager* items = itemManager.Get();
    DropRegionInfo* regions = DropTaskSupport::Regions(items, TASK_NAME);
    if (!regions) co_return;
    if (GameItem* box = DropTaskSupport::Create(EntityName::BonusBox))
        items->DropItem(box, regions->GetInputDropCenterPosition(), ItemManager::KEEP_TILT,
                        SpawnSourceType::User);
}

}  // namespace TavrelGame::GameShuvel
