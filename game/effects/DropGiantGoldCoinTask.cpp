/*
 * Plays the giant coin as one routine in four steps: hang, fall, follow-up coins, and an
 * earthquake once the coin rests on the board. Since the routine lasts many frames, it looks up
 * the item manager and the coin again after its waits and ends early when one it needs is gone.
 * The follow-ups come before the wait for landing, so the earthquake cannot start until the last
 * of them is out.
 */
#include "game/effects/DropGiantGoldCoinTask.h"

#include "engine/core/Node.h"
#include "game/audio/AudioManager.h"
#include "game/economy/AbilityManager.h"
#include "game/effects/DropTaskSupport.h"
#include "game/effects/EffectManager.h"
#include "game/framework/Finder.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

namespace {
int FollowUpCoins() {
    AbilityManager* abilities = DropTaskSupport::Abilities();
    return abilities ? abilities->GetCoinAfterGiantGoldCoinCount() : 0;
}
}  // namespace

std::shared_ptr<TaskItem> DropGiantGoldCoinTask::DoDropGiantGoldCoin() {
    return TaskItem::Create(TASK_NAME, DropGiantGoldCoin(_itemManager));
}

engine::Routine DropGiantGoldCoinTask::DropGiantGoldCoin(engine::Ref<ItemManager> itemManager) {
    co_yield engine::Wait::Frame();
    DropRegionInfo* regions = DropTaskSupport::Regions(itemManager.Get(), TASK_NAME);
    if (!regions) co_return;
    GameItem* giant = DropTaskSupport::Create(EntityName::GiantGoldCoin);
    if (!giant) co_return;
    engine::Ref<GameItem> coin(giant);
    // Items are pooled, so the same object may return as a different item; the reference and this
    // number together identify this coin.
    int instance = giant->InstanceNum;
    engine::Vector3 at = regions->GetInputDropCenterPosition() + engine::Vector3{0, HANG_HEIGHT, 0};
    // Placed by hand, because the coin is not handed to the item manager until the hang is over.
    giant->GetNode()->SetPosition(at);
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::Fall, giant->GetNode());
    co_yield engine::Wait::Seconds(HANG_SECONDS);

    ItemManager* items = itemManager.Get();
    if (!items || !DropTaskSupport::IsSame(coin, instance)) co_return;
    items->DropItem(coin.Get(), at, TILT, SpawnSourceType::User);

    // With three follow-ups, the first appears 0.5 seconds after the release, about 0.7 seconds
    // after the giant coin itself, and the others on the next two frames.
    int followUps = FollowUpCoins();
    if (followUps > 0) {
        co_yield engine::Wait::Seconds(FOLLOW_UP_DELAY);
        for (int i = 0; i < followUps; ++i) {
            items = itemManager.Get();
            DropRegionInfo* region = items ? items->m_dropRegionInfo() : nullptr;
            // Losing the region here ends the whole task, the earthquake included.
            if (!region) co_return;
            if (GameItem* gold = DropTaskSupport::Create(EntityName::GoldCoin))
                items->DropItem(
                    gold, region->GetRandomInputDropPosition() + engine::Vector3{0, FOLLOW_UP_HEIGHT, 0},
                    ItemManager::KEEP_TILT, SpawnSourceType::User);
            co_yield engine::Wait::Frame();
        }
    }

    // Collected or cleared away before it came to rest: nothing to shake from.
    while (DropTaskSupport::IsSame(coin, instance) && coin->m_state() != GameItem::State::OnBoard)
        co_yield engine::Wait::Frame();
    // The loop also ends when the coin is gone, so its identity decides whether there is a place
    // to shake from.
    if (!DropTaskSupport::IsSame(coin, instance)) co_return;
    if (EffectManager* effects = EffectManager::Instance())
        effects->DoEarthquarkEffect(coin->GetNode(), EARTHQUAKE_LEVEL);
}

}  // namespace TavrelGame::GameShuvel
