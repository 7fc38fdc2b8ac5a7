/*
 * Trades a watched video for coins or gems, with m_isGem choosing the currency, the cool-down and
 * the popup name. Enabling the popup registers a reward listener with the ad manager and disabling
 * it clears that listener again. Collect only starts the video; all payment happens in
 * OnVideoCompleted, which credits the wallet, resets the countdown, saves, plays the effects and
 * closes.
 */
#include "game/hud/UIFreeAdPopup.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/log/Log.h"
#include "game/audio/AudioManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/Player.h"
#include "game/economy/VirtualItemType.h"
#include "game/effects/EffectManager.h"
#include "game/effects/GemCoinCollectEffect.h"
#include "game/features/FreeAd.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/platform/AdvertisementManager.h"
#include "game/platform/AdvertisementPolicy.h"
#include "game/ui/UIInOutAnimation.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel::Popup {

namespace {
using Advertisement::AdvertisementManager;
using UI::InOut::UIAnimationType;
}  // namespace

void UIFreeAdPopup::Awake() {
    m_clicks.Bind(m_buttonQuit, this, &UIFreeAdPopup::Close);
    m_clicks.Bind(m_buttonCollect, this, &UIFreeAdPopup::OnCollectClick);
    // A node without a UIPopup or without a main animation is accepted; the popup then works as
    // usual but OnMainIn is never called.
    if (auto* popup = GetNode()->GetComponent<UI::UIPopup>())
        if (UI::InOut::UIInOutAnimation* main = popup->m_mainAnimation.Get()) {
            main->GetAnimationSet(UIAnimationType::In)
                .m_onAnimtionCompleteEvent.Subscribe(this, &UIFreeAdPopup::OnMainIn);
            m_main = main;
        }
}

void UIFreeAdPopup::OnDestroy() {
    m_clicks.Clear();
    if (UI::InOut::UIInOutAnimation* main = m_main.Get())
        main->GetAnimationSet(UIAnimationType::In)
            .m_onAnimtionCompleteEvent.Unsubscribe(this, &UIFreeAdPopup::OnMainIn);
}

void UIFreeAdPopup::OnEnable() {
    AdvertisementManager* ads = AdvertisementManager::Instance();
    // Set ahead of the state check below, so the button reflects whether a video is available even
    // when no listener is registered.
    if (engine::Button* collect = m_buttonCollect.Get())
        collect->SetInteractable(ads && ads->IsVideoAdAvailable());
    const GameState* state = Finder::FindObjectInCached<GameState>();
    // While the game is still initializing, an enabled popup does not register for rewards.
    if (!ads || !state || state->m_state() <= GameState::State::Initialize) return;
    engine::Ref<UIFreeAdPopup> self(this);
    // The ad manager keeps this callback beyond the call, so it captures a Ref and does nothing if
    // the popup has been destroyed.
    ads->SetRewardListener([self] {
        if (UIFreeAdPopup* popup = self.Get()) popup->OnVideoCompleted();
    });
}

void UIFreeAdPopup::OnDisable() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->SetRewardListener(nullptr);
}

void UIFreeAdPopup::OnCollectClick() {
    AdvertisementManager* ads = AdvertisementManager::Instance();
    engine::Button* collect = m_buttonCollect.Get();
    // A missing button does not block the video; one that exists must be interactable, which stops
    // a second click from starting another.
    if (!ads || (collect && !collect->IsInteractable())) return;
    // One video at a time: the button comes back only with the next showing.
    if (collect) collect->SetInteractable(false);
    ads->PlayVideo();
}

void UIFreeAdPopup::OnVideoCompleted() {
    engine::Log::Info(COMPLETED_MESSAGE);
    Player* player = Player::Instance();
    // Both the player and the wallet may be absent, and each later step checks only what it needs.
    // The cool-down, sound and closing do not depend on the wallet.
    Inventory* wallet = player ? player->GetInventory() : nullptr;
    FreeAd* freeAd = FreeAd::Instance();
    if (wallet) {
        if (m_isGem)
            wallet->ChangeVirtualItem(VirtualItemType::Gem, GEMS, InventoryItemReasonType::AD);
        else
            wallet->ChangeVirtualItem(VirtualItemType::Coin, COINS, InventoryItemReasonType::AD);
    } else {
        engine::Log::Error("free video: no wallet for the reward");
    }
    if (freeAd) {
        if (m_isGem)
            freeAd->ResetGemCountDown();
        else
            freeAd->ResetCoinCountDown();
        freeAd->SendTick();
    }
    // The reward and its cool-down land on the disk together.
    if (player) player->Save(true);
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::FreeVideoGetReward, GetNode());
    if (auto* effects = Finder::FindObjectInCached<EffectManager>())
        if (GemCoinCollectEffect* flight = effects->CreateGemCoinCollectEffect()) {
            flight->SetTarget(m_isGem);
            engine::Button* collect = m_buttonCollect.Get();
            // The flight starts at the collect button, or at the popup itself when no button is
            // set.
            flight->MoveToTarget(collect ? collect->GetNode()->GetPosition() : GetNode()->GetPosition());
        }
    Close();
}

void UIFreeAdPopup::Close() {
    // The same class serves two popups, so the name must follow m_isGem or the wrong one would be
    // hidden.
    if (UI::UIManager* popups = UI::UIManager::Instance())
        popups->HidePopup(m_isGem ? UI::UIPopupNameType::FreeGem : UI::UIPopupNameType::FreeCoin);
}

void UIFreeAdPopup::OnMainIn(UI::InOut::InOutAnimationSetInfo&, bool) {
    // Requested only after the opening animation is complete, so the popup is fully in place
    // first.
    if (auto* policy = Advertisement::AdvertisementPolicy::Instance()) policy->ShowOnceGameFullAds(0);
}

}  // namespace TavrelGame::GameShuvel::Popup
