/*
 * Runs a timed routine that drops gold coins one by one from above random points of the input
 * region. ShowEffect only wraps the routine in a task; the number of coins is settled once the
 * routine is past its first frame, so the ability's extra is read then and not when the task is
 * made.
 */
#include "game/effects/CoinShowerEffect.h"

#include "game/audio/AudioManager.h"
#include "game/economy/AbilityManager.h"
#include "game/effects/DropTaskSupport.h"
#include "game/framework/Finder.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

namespace {
int ExtraCoins() {
    AbilityManager* abilities = DropTaskSupport::Abilities();
    return abilities ? abilities->GetExtraCoinForCoinShower() : 0;
}
}  // namespace

std::shared_ptr<TaskItem> CoinShowerEffect::ShowEffect(int amount) {
    return TaskItem::Create(TASK_NAME, Shower(_itemManager, amount));
}

// Static, with its arguments taken by value, so a running shower does not depend on the
// CoinShowerEffect that made it.
engine::Routine CoinShowerEffect::Shower(engine::Ref<ItemManager> itemManager, int amount) {
    co_yield engine::Wait::Frame();
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::CoinShower);
    int coins = amount + ExtraCoins();
    for (int i = 0; i < coins; ++i) {
        // The first coin falls without a wait, so five coins take four intervals, 0.8 seconds.
        if (i > 0) co_yield engine::Wait::Seconds(COIN_INTERVAL);
        // Looked up at each coin: the scene may be going away under a long shower.
        ItemManager* items = itemManager.Get();
        DropRegionInfo* regions = DropTaskSupport::Regions(items, TASK_NAME);
        if (!regions) co_return;
        if (GameItem* gold = DropTaskSupport::Create(EntityName::GoldCoin))
            items->DropItem(gold, regions->GetRandomInputDropPosition() + engine::Vector3{0, RAIN_HEIGHT, 0},
                            ItemManager::KEEP_TILT, SpawnSourceType::User);
    }
}

}  // namespace TavrelGame::GameShuvel
