/*
 * Runs the daily claim from tile setup to payment. UpdateUI reads the next tile from the stored
 * claims into m_claimable, which both the tile clicks and the claim button check; it is -1 before
 * the first UpdateUI and after a claim, and then nothing can be claimed. A claim is stored first,
 * then paid by Grant, then the popup closes. The focus effect is moved to the claimable tile in
 * UpdateUI, but is shown only once the popup's opening animation has finished.
 */
#include "game/hud/UIDailyRewardPopup.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/log/Log.h"
#include "game/audio/AudioManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/effects/EffectManager.h"
#include "game/effects/GemCoinCollectEffect.h"
#include "game/effects/ItemDropQueue.h"
#include "game/features/DailyRewardUtility.h"
#include "game/framework/EntityBuildInfo.h"
#include "game/framework/Finder.h"
#include "game/hud/DailyItem.h"
#include "game/hud/DailyRewardFocusEffect.h"
#include "game/platform/GameAnalyticsManager.h"
#include "game/ui/UIInOutAnimation.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel::Popup {

namespace {
using Kind = UIDailyRewardPopup::TileReward::Kind;
using UI::InOut::UIAnimationType;
}  // namespace

// Row i belongs to the tile with m_index i, so the order here is the order of the days: the first
// tile pays 5 coins, the fourth 15 and the last 50. Reordering the rows changes what each day
// pays.
const std::array<UIDailyRewardPopup::TileReward, 7>& UIDailyRewardPopup::Rewards() {
    static const std::array<TileReward, 7> rewards = {{
        {Kind::Coins, 5},
        {Kind::Coin, 0, EntityName::WallCoin, true, false},
        {Kind::Prize, 0, EntityName::None, false, false},
        {Kind::Coins, 15},
        {Kind::Coin, 0, EntityName::SilverBurstCoin, true, true},
        {Kind::Coin, 0, EntityName::RedCoin, true, true},
        {Kind::Coins, 50},
    }};
    return rewards;
}

void UIDailyRewardPopup::Awake() {
    std::vector<DailyItem*> items;
    GetNode()->GetComponentsInChildren<DailyItem>(items, true);
    m_dailyItems.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        // The index comes from the order in which the child search returns the tiles. It decides
        // both the claiming order and the reward row, so moving tiles under this node can change
        // what they pay.
        items[i]->m_index = static_cast<int>(i);
        items[i]->m_onRewardClickEvent.Subscribe(this, &UIDailyRewardPopup::OnRewardClick);
        m_dailyItems.emplace_back(items[i]);
    }
    if (DailyRewardFocusEffect* effect = m_effect.Get()) effect->GetNode()->SetActive(false);
    engine::Ref<UIDailyRewardPopup> self(this);
    auto bind = [&](const engine::Ref<engine::Button>& ref, void (UIDailyRewardPopup::*handler)()) {
        engine::Button* button = ref.Get();
        if (!button) return;
        // m_bound and m_listeners grow together, and a missing button adds to neither, so entry i
        // of one always belongs to entry i of the other when OnDestroy removes the listeners.
        m_bound.emplace_back(button);
        m_listeners.push_back(button->OnClick().AddListener([self, handler] {
            if (UIDailyRewardPopup* popup = self.Get()) (popup->*handler)();
        }));
    };
    bind(m_buttonQuit, &UIDailyRewardPopup::Close);
    bind(m_claimButton, &UIDailyRewardPopup::OnClaimClick);
    if (auto* popup = GetNode()->GetComponent<UI::UIPopup>())
        if (UI::InOut::UIInOutAnimation* main = popup->m_mainAnimation.Get()) {
            main->GetAnimationSet(UIAnimationType::In)
                .m_onAnimtionCompleteEvent.Subscribe(this, &UIDailyRewardPopup::OnMainIn);
            main->GetAnimationSet(UIAnimationType::Out)
                .m_onAnimtionStartEvent.Subscribe(this, &UIDailyRewardPopup::OnMainOut);
            // Kept so that OnDestroy unsubscribes from the same animation it was subscribed to,
            // without looking the popup up again.
            m_main = main;
        }
}

void UIDailyRewardPopup::OnDestroy() {
    for (const engine::Ref<DailyItem>& ref : m_dailyItems)
        if (DailyItem* item = ref.Get())
            item->m_onRewardClickEvent.Unsubscribe(this, &UIDailyRewardPopup::OnRewardClick);
    for (size_t i = 0; i < m_bound.size(); ++i)
        if (engine::Button* button = m_bound[i].Get()) button->OnClick().RemoveListener(m_listeners[i]);
    if (UI::InOut::UIInOutAnimation* main = m_main.Get()) {
        main->GetAnimationSet(UIAnimationType::In)
            .m_onAnimtionCompleteEvent.Unsubscribe(this, &UIDailyRewardPopup::OnMainIn);
        main->GetAnimationSet(UIAnimationType::Out)
            .m_onAnimtionStartEvent.Unsubscribe(this, &UIDailyRewardPopup::OnMainOut);
    }
}

void UIDailyRewardPopup::UpdateUI() {
    // Has to come before NextTile is read, so that a finished round gives way to a new one and the
    // index points at a tile again.
    DailyRewardUtility::StartNewRoundIfComplete();
    int next = DailyRewardUtility::NextTile();
    m_claimable = next;
    // With next at 2, tiles 0 and 1 are set as claimed, tile 2 as claimable, and tiles 3 to 6 as
    // neither.
    for (const engine::Ref<DailyItem>& ref : m_dailyItems)
        if (DailyItem* item = ref.Get()) item->SetState(item->m_index < next, item->m_index == next);
    if (engine::Button* claim = m_claimButton.Get()) claim->SetInteractable(true);
    DailyRewardFocusEffect* effect = m_effect.Get();
    // With no tile at that index the effect keeps its old parent.
    if (!effect || next >= static_cast<int>(m_dailyItems.size())) return;
    if (DailyItem* item = m_dailyItems[static_cast<size_t>(next)].Get())
        if (engine::RectTransform* content = item->m_contentTr.Get())
            effect->GetNode()->SetParent(content->GetNode(), false);
}

int UIDailyRewardPopup::ClaimableTile() const {
    return m_claimable;
}

void UIDailyRewardPopup::OnClaimClick() {
    // The lower bound also covers -1, so the button does nothing once the day's tile is claimed.
    if (m_claimable < 0 || m_claimable >= static_cast<int>(m_dailyItems.size())) return;
    OnRewardClick(m_dailyItems[static_cast<size_t>(m_claimable)].Get());
}

void UIDailyRewardPopup::OnRewardClick(DailyItem* item) {
    // One claim a showing: a second tap while the popup leaves pays nothing.
    if (!item || item->m_index != m_claimable) return;
    // Cleared before anything is paid. Tile indices start at 0, so no later click can match -1
    // until UpdateUI sets a new tile.
    m_claimable = -1;
    // The tile just claimed now counts among the claimed ones, hence <= here where UpdateUI uses
    // <. No tile is left claimable.
    for (const engine::Ref<DailyItem>& ref : m_dailyItems)
        if (DailyItem* tile = ref.Get()) tile->SetState(tile->m_index <= item->m_index, false);
    if (engine::Button* claim = m_claimButton.Get()) claim->SetInteractable(false);
    DailyRewardUtility::AddSigninTime();
    DailyRewardUtility::SaveSignInData();
    if (auto* analytics = Analytics::GameAnalyticsManager::Instance())
        analytics->OnEvent(Analytics::EventName::event_click_daily);
    engine::Log::Info(engine::Str("Reward to user ", item->m_index));
    Grant(item);
    Close();
}

// Pays by kind: coins go straight into the wallet and are saved, while a prize or a named coin is
// queued to drop onto the table. Each of the first two kinds returns at its end, so the lines
// after them handle only Kind::Coin.
void UIDailyRewardPopup::Grant(DailyItem* item) {
    int index = item->m_index;
    if (index < 0 || index >= static_cast<int>(Rewards().size())) return;
    const TileReward& reward = Rewards()[static_cast<size_t>(index)];
    if (reward.kind == Kind::Coins) {
        Player* player = Player::Instance();
        Inventory* wallet = player ? player->GetInventory() : nullptr;
        if (!wallet) {
            engine::Log::Error("daily reward: no wallet for the coins");
            return;
        }
        wallet->ChangeVirtualItem(VirtualItemType::Coin, reward.coins, InventoryItemReasonType::DailyReward);
        // In the same frame as the claim, so that both land on the disk in one batch.
        player->Save(true);
        if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
            audio->PlaySound(Audio::SfxName::DailyRewardCoin, GetNode());
        if (auto* effects = Finder::FindObjectInCached<EffectManager>())
            if (GemCoinCollectEffect* flight = effects->CreateGemCoinCollectEffect()) {
                flight->SetTarget(false);
                // The flying coins start at the claimed tile, and they are only for show: the
                // wallet was already credited above.
                flight->MoveToTarget(item->GetNode()->GetPosition());
            }
        return;
    }
    ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>();
    if (!drops) {
        engine::Log::Error("daily reward: no drop queue for the drop");
        return;
    }
    if (reward.kind == Kind::Prize) {
        drops->DropRandomPrize(reward.output, reward.random);
        return;
    }
    auto info = std::make_shared<EntityBuildInfo>();
    info->prefabName = reward.coin;
    drops->DropNormalCoin(info, reward.output, reward.random);
}

// Serves both the quit button and a finished claim. The effect is stopped here and again in
// OnMainOut, which also covers a popup that is hidden by some other route.
void UIDailyRewardPopup::Close() {
    if (UI::UIManager* popups = UI::UIManager::Instance())
        popups->HidePopup(UI::UIPopupNameType::DailyReward);
    if (DailyRewardFocusEffect* effect = m_effect.Get()) effect->StopAnim();
}

void UIDailyRewardPopup::OnMainIn(UI::InOut::InOutAnimationSetInfo&, bool) {
    DailyRewardFocusEffect* effect = m_effect.Get();
    // The tile may have been claimed while the popup was still animating in; then there is nothing
    // left to point at and the effect stays hidden.
    if (!effect || m_claimable < 0) return;
    effect->GetNode()->SetActive(true);
    effect->PlayAnim();
}

void UIDailyRewardPopup::OnMainOut(UI::InOut::InOutAnimationSetInfo&, bool) {
    if (DailyRewardFocusEffect* effect = m_effect.Get()) effect->StopAnim();
}

}  // namespace TavrelGame::GameShuvel::Popup
