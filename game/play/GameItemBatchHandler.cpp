#include "game/play/GameItemBatchHandler.h"

#include "engine/log/Log.h"
#include "game/audio/AudioManager.h"
#include "game/effects/EffectManager.h"
#include "game/effects/ExtraReward.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/machine/GameItem.h"
// GamePlayScene's inline readers need the complete kinds they hand out.
#include "engine/render/Camera.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/machine/CameraControl.h"
#include "game/machine/CoinCannon.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Machine.h"
#include "game/machine/MachineSerializer.h"
#include "game/machine/PlayerInput.h"
#include "game/play/GamePlayScene.h"

namespace TavrelGame::GameShuvel {

void GameItemBatchHandler::Start() {
    _playScene = GamePlayScene::Instance();
}

void GameItemBatchHandler::AddToQueue(GameItem* item) {
    if (item) m_collectedGameItemQueue.push_back(item);
}

void GameItemBatchHandler::LateUpdate() {
    if (m_collectedGameItemQueue.empty()) return;
    engine::Log::Info(engine::Str("handle front count = ", m_collectedGameItemQueue.size()));
    if (!_playScene) _playScene = GamePlayScene::Instance();
    ItemManager* itemManager = Finder::FindObjectInCached<ItemManager>();
    // Payment may collect more items; those wait for the next frame's batch.
    std::deque<engine::Ref<GameItem>> batch;
    batch.swap(m_collectedGameItemQueue);
    auto* audio = Finder::FindObjectInCached<Audio::AudioManager>();
    EffectManager* effects = EffectManager::Instance();
    auto* extra = Finder::FindObjectInCached<ExtraReward>();
    // One collect sound per kind a batch, so that a big payout does not stack sounds.
    bool coinSounded = false, otherSounded = false;
    for (const engine::Ref<GameItem>& ref : batch) {
        GameItem* item = ref.Get();
        if (!item) continue;
        if (item->m_collectSite() == GameItem::CollectSiteType::None) {
            // Lost over a side: it splashes where it fell in.
            if (effects) effects->SpawnSplash(item);
            if (audio) audio->PlaySound(Audio::SfxName::Splash, item->GetNode());
            // Luck may still pay for it, as if it had gone over the front.
            if (extra && extra->IsSideGiftPossible()) item->SetForcedCollectedWithReward();
        }
        if (item->m_isCollected() && item->m_collectSite() == GameItem::CollectSiteType::Front && effects)
            effects->CreateCollectEffect(item);
        if (item->m_isCollectedWithReward() && audio) {
            bool coin = item->m_itemGroup() == GameItemGroup::Coin;
            bool& sounded = coin ? coinSounded : otherSounded;
            if (!sounded)
                audio->PlaySound(coin ? Audio::SfxName::CoinCollected : Audio::SfxName::PrizeCollected);
            sounded = true;
        }
        if (GamePlayScene* scene = _playScene.Get()) scene->OnCollectItem(item);
        if (itemManager)
            itemManager->DestroyGameItem(item);
        else
            EntityFactory::DestroyEntity(item);
    }
}

}  // namespace TavrelGame::GameShuvel
