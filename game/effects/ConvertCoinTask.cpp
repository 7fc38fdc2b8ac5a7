/*
 * Swaps a randomly picked gold coin on the table for a newly built coin and then pushes its
 * neighbours. The new entity is built before the swap, so each way out after that point has to
 * destroy it.
 */
#include "game/effects/ConvertCoinTask.h"

#include "engine/log/Log.h"
#include "game/effects/EffectManager.h"
#include "game/framework/EntityFactory.h"
#include "game/machine/Coin.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<TaskItem> ConvertCoinTask::DoConvertRandomGoldCoinTo(
    std::shared_ptr<EntityBuildInfo> buildInfo) {
    return TaskItem::Create(TASK_NAME, Convert(_itemManager, std::move(buildInfo)));
}

engine::Routine ConvertCoinTask::Convert(engine::Ref<ItemManager> itemManager,
                                         std::shared_ptr<EntityBuildInfo> buildInfo) {
    co_yield engine::Wait::Frame();
    ItemManager* items = itemManager.Get();
    if (!items || !buildInfo) co_return;
    const GameItemList& golds = items->GetItemListByItemType(GameItemType::GoldCoin);
    // Checked before anything is built, so leaving here needs no cleanup.
    if (golds.Count() == 0) co_return;
    auto* from = dynamic_cast<Coin*>(ItemManager::GetRandomItemFromList(golds));
    Entity* made = EntityFactory::CreateEntity(buildInfo.get());
    auto* to = dynamic_cast<Coin*>(made);
    if (!from || !to) {
        engine::Log::Error("ConvertCoin: the new item is no coin, nothing converted");
        // Destroys the entity through made, because to is null when the entity is not a coin.
        if (made) EntityFactory::DestroyEntity(made);
        co_return;
    }
    // A refused conversion leaves the new coin without a place on the table, so it is given back.
    if (!items->ConvertCoin(from, to)) {
        EntityFactory::DestroyEntity(to);
        co_return;
    }
    if (EffectManager* effects = EffectManager::Instance()) effects->DoPushAroundEffect(to->GetNode());
}

}  // namespace TavrelGame::GameShuvel
