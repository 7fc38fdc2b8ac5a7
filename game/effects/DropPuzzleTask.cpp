/*
 * Wraps the drop of one named piece in a task item. The routine waits a frame, looks up the drop
 * regions and only then creates the piece, so a missing registry leaves no stray entity behind.
 */
#include "game/effects/DropPuzzleTask.h"

#include "engine/log/Log.h"
#include "game/effects/DropTaskSupport.h"
#include "game/framework/EntityFactory.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<TaskItem> DropPuzzleTask::DropPuzzle(const std::string& name) {
    return TaskItem::Create(TASK_NAME, Drop(_itemManager, name));
}

// The name is taken by value because the routine outlives the call that passed it.
engine::Routine DropPuzzleTask::Drop(engine::Ref<ItemManager> itemManager, std::string name) {
    co_yield engine::Wait::Frame();
    engine::Log::Info("Drop puzzle " + name);
    ItemManager* items = itemManager.Get();
    DropRegionInfo* regions = DropTaskSupport::Regions(items, TASK_NAME);
    if (!regions) co_return;
    if (GameItem* piece = DropTaskSupport::AsItem(EntityFactory::CreateEntity(name), name))
        items->DropItem(piece, regions->GetInputDropCenterPosition(), ItemManager::KEEP_TILT,
                        SpawnSourceType::User);
}

}  // namespace TavrelGame::GameShuvel
