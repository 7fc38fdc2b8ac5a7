/*
 * Builds an item from the given build information and drops it into the input or output region.
 * The output flag chooses both the region and the tilt, while the random flag only chooses between
 * the centre and a random point.
 */
#include "game/effects/DropCoinTask.h"

#include "game/effects/DropTaskSupport.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/EntityNameUtil.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<TaskItem> DropCoinTask::DoDropCoin(std::shared_ptr<EntityBuildInfo> buildInfo, bool output,
                                                   bool random) {
    return TaskItem::Create(TASK_NAME, DropCoin(_itemManager, std::move(buildInfo), output, random));
}

engine::Routine DropCoinTask::DropCoin(engine::Ref<ItemManager> itemManager,
                                       std::shared_ptr<EntityBuildInfo> buildInfo, bool output, bool random) {
    co_yield engine::Wait::Frame();
    ItemManager* items = itemManager.Get();
    DropRegionInfo* regions = DropTaskSupport::Regions(items, TASK_NAME);
    if (!regions || !buildInfo) co_return;
    // The prefab name wins; the free name counts only when the prefab name is None.
    std::string what = buildInfo->prefabName != EntityName::None
                           ? EntityNameUtil::EntityNameGetString(buildInfo->prefabName)
                           : buildInfo->name;
    GameItem* item = DropTaskSupport::AsItem(EntityFactory::CreateEntity(buildInfo.get()), what);
    if (!item) co_return;
    engine::Vector3 at =
        random ? regions->GetRandomDropPosition(output) : regions->GetDropCenterPosition(output);
    // The input region ignores the kind of item: a gem gets 0 there but 30 in the output region,
    // where a gold coin gets -60.
    float tilt = !output                                       ? INPUT_TILT
                 : item->m_itemType() == GameItemType::GemCoin ? OUTPUT_GEM_TILT
                                                               : OUTPUT_COIN_TILT;
    items->DropItem(item, at, tilt, SpawnSourceType::User);
}

}  // namespace TavrelGame::GameShuvel
