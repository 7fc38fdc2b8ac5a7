/*
 * Builds a gift as one task whose routine spreads its work over several frames. Coins, fixed or
 * drawn, are created here and dropped straight through the item manager, while other drawn rewards
 * are handed to RewardManager::DoReward. The routine is static and holds its own Ref to the item
 * manager, so it does not depend on the GiftEffectTask that made it.
 */
#include "game/effects/GiftEffectTask.h"

#include "game/effects/DropTaskSupport.h"
#include "game/effects/EffectManager.h"
#include "game/effects/RewardManager.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/EntityNameUtil.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

namespace {
// Drops `item` anywhere in the player's region with the focus ring on it; false when the board is gone.
bool DropWithFocus(ItemManager* items, GameItem* item) {
    DropRegionInfo* regions = DropTaskSupport::Regions(items, GiftEffectTask::TASK_NAME);
    // The item already exists here, so with nowhere to drop it this destroys it; after false the
    // caller must not use it again.
    if (!regions) {
        EntityFactory::DestroyEntity(item);
        return false;
    }
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateFocusEffect(item->GetNode());
    items->DropItem(item, regions->GetRandomInputDropPosition(), ItemManager::KEEP_TILT,
                    SpawnSourceType::User);
    return true;
}

GameItem* CreateCoin(const RewardObject& reward) {
    std::shared_ptr<EntityBuildInfo> info = RewardManager::CoinBuildInfo(reward);
    return DropTaskSupport::AsItem(EntityFactory::CreateEntity(info.get()),
                                   EntityNameUtil::EntityNameGetString(reward.m_coinType));
}
}  // namespace

std::shared_ptr<TaskItem> GiftEffectTask::ShowEffect() {
    return TaskItem::Create(TASK_NAME, Gift(_itemManager));
}

engine::Routine GiftEffectTask::Gift(engine::Ref<ItemManager> itemManager) {
    co_yield engine::Wait::Frame();
    for (int i = 0; i < SILVER_COINS; ++i) {
        GameItem* silver = DropTaskSupport::Create(EntityName::SilverCoin);
        // A coin that could not be created is merely skipped, but a failed drop ends the whole
        // gift.
        if (silver && !DropWithFocus(itemManager.Get(), silver)) co_return;
        co_yield engine::Wait::Frame();
    }
    for (int i = 0; i < GIFT_REWARDS; ++i) {
        RewardManager* rewards = RewardManager::Instance();
        const RewardData* drawn = rewards ? rewards->GetRandomGiftReward() : nullptr;
        if (!drawn) co_return;
        // Copied because `drawn` points into the gift bag, which granting may rebuild.
        RewardObject reward = drawn->m_object;
        if (reward.m_rewardType != RewardType::Coin) {
            rewards->DoReward(reward, 1, false, false, false);
            // This skips the frame wait below, so two rewards that are not coins are granted in
            // the same frame.
            continue;
        }
        GameItem* coin = CreateCoin(reward);
        if (coin && !DropWithFocus(itemManager.Get(), coin)) co_return;
        co_yield engine::Wait::Frame();
    }
}

}  // namespace TavrelGame::GameShuvel
