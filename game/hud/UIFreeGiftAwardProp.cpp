/*
 * Draws a random gift, grants it and shows it springing out of the box, then reports back after
 * SHOW_SECONDS. ShowPropAnim does the draw, the grant and the animation at once; only the
 * completion callback and the ad wait for the timer. ResetProp cancels that wait and hides
 * everything again, ready for the next box.
 */
#include "game/hud/UIFreeGiftAwardProp.h"

#include "engine/core/Node.h"
#include "engine/gui/UIParticles.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/economy/RewardData.h"
#include "game/effects/RewardManager.h"
#include "game/features/SpinDataDef.h"
#include "game/hud/UIFreeGiftBoxRewardItem.h"
#include "game/platform/AdvertisementManager.h"

namespace TavrelGame::GameShuvel::Popup {

void UIFreeGiftAwardProp::Awake() {
    if (engine::UIParticles* effect = m_giftboxEffect.Get()) effect->GetNode()->SetActive(false);
}

void UIFreeGiftAwardProp::OnDestroy() {
    // Cancelling here keeps the caller's callback and the ad from running after this component is
    // gone.
    if (m_timer.IsValid()) engine::TimerManager::Main().Cancel(m_timer);
    m_timer = {};
}

const RewardData* UIFreeGiftAwardProp::LastReward() const {
    const UIFreeGiftBoxRewardItem* item = m_propItem.Get();
    // Null while no reward is set. ResetProp clears the item's reward, so the pointer should not
    // be kept across it.
    return item && item->m_itemRewardData ? &*item->m_itemRewardData : nullptr;
}

void UIFreeGiftAwardProp::ResetProp() {
    if (m_timer.IsValid()) engine::TimerManager::Main().Cancel(m_timer);
    m_timer = {};
    if (UIFreeGiftBoxRewardItem* item = m_propItem.Get()) {
        // The reward is cleared before UpdateUI so that the item redraws itself empty.
        item->SetItemRewardData(nullptr);
        item->UpdateUI();
        item->GetNode()->SetActive(false);
    }
    if (engine::UIParticles* effect = m_giftboxEffect.Get()) {
        effect->Stop(true);
        effect->GetNode()->SetActive(false);
    }
}

void UIFreeGiftAwardProp::ShowPropAnim(std::function<void()> onCompleted) {
    // The drawn reward lives only in this call, so the timer's callback must not capture it or the
    // pointer to it.
    const RewardData drawn = Spin::DataDef::Instance().GetRandomGiftboxReward();
    const RewardData* reward = &drawn;
    if (UIFreeGiftBoxRewardItem* item = m_propItem.Get()) {
        item->SetItemRewardData(reward);
        item->UpdateUI();
        engine::Node* node = item->GetNode();
        node->SetActive(true);
        // It springs out of the burst box.
        node->SetLocalScale({0.2f, 0.2f, 1});
        // Grows from 0.2 to full size in 0.45 seconds; OutBack overshoots full size slightly
        // before settling.
        engine::Tweens::Scale(node, 1.0f, 0.45f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (reward) {
        // One of it, whatever the table's amount: the box gives a single gift.
        if (RewardManager* rewards = RewardManager::Instance())
            rewards->DoReward(reward->m_object, 1, false, true, false);
        else
            engine::Log::Error("free gift: no reward manager for the gift");
    }
    if (engine::UIParticles* effect = m_giftboxEffect.Get()) {
        effect->GetNode()->SetActive(true);
        effect->Play();
    }
    // If an earlier showing is still waiting, its callback is dropped and only the newest one will
    // run.
    if (m_timer.IsValid()) engine::TimerManager::Main().Cancel(m_timer);
    // On real time, as the popup's own motions: the award is shown whatever the game's time scale.
    m_timer = engine::TimerManager::Main().Once(
        SHOW_SECONDS,
        [onCompleted] {
            // The caller is told first and the ad is requested after it; an empty callback is
            // allowed.
            if (onCompleted) onCompleted();
            if (auto* ads = Advertisement::AdvertisementManager::Instance()) ads->ShowGameAd(-1);
        },
        true);
}

}  // namespace TavrelGame::GameShuvel::Popup
