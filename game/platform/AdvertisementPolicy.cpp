/*
 * Decides when an interstitial is requested, from an idle timer and from events such as coin drops
 * and settings popups. Event requests pass through ShowGameFullNgs and idle ones through
 * CheckIdle; both end in RequestAd, which asks CanShowAds last. They share m_lastCompute, the game
 * time from which the idle wait is counted, so a request from one side pushes back the other. The
 * idle check runs once ScheduleInterstitialAds has been called, while the event subscriptions are
 * made in Start and undone in OnDestroy.
 */
#include "game/platform/AdvertisementPolicy.h"

#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

#include <algorithm>

#include "engine/automation/AutomationServer.h"
#include "engine/io/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Player.h"
#include "game/framework/Finder.h"
#include "game/framework/TableCover.h"
#include "game/machine/GameItem.h"
#include "game/machine/PlayerInput.h"
#include "game/platform/AdvertisementManager.h"
#include "game/platform/AdvertisementProxy.h"

namespace TavrelGame::GameShuvel::Advertisement {

void AdvertisementPolicy::Awake() {
    s_instance = this;
    engine::Ref<AdvertisementPolicy> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const AdvertisementPolicy* policy = self.Get();
        if (!policy) return nullptr;
        return {{"bannerShown", AdvertisementProxy::m_bannerShown()},
                {"interstitials", AdvertisementProxy::m_interstitialsRequested()},
                {"droppedCoins", policy->m_dropedCoinTotal()},
                {"settingsShown", policy->m_showSettingPopupCount()},
                {"idleTime", policy->IdleTime()},
                {"idleTimer", policy->IsIdleTimerRunning()},
                {"pendingReward", AdvertisementProxy::HasRewardListener()},
                {"canShowAds", policy->CanShowAds()}};
    });
}

void AdvertisementPolicy::Start() {
    m_playerInput = Finder::FindObjectInCached<PlayerInput>();
    if (UI::UIManager* popups = UI::UIManager::Instance())
        popups->m_onPopupShowEvent.Subscribe(this, [this](UI::UIPopup* popup) {
            if (popup)
                OnPopupShow(static_cast<int>(popup->m_popupName),
                            popup->m_popupName == UI::UIPopupNameType::Settings);
        });
    GameEvents::m_onPlayerDropItemEvent.Subscribe(this, &AdvertisementPolicy::OnPlayerDropItem);
    // Tells OnDestroy whether Start ran, so that it undoes subscriptions only where they were
    // made.
    m_subscribed = true;
}

void AdvertisementPolicy::OnDestroy() {
    if (m_subscribed) {
        GameEvents::m_onPlayerDropItemEvent.Unsubscribe(this, &AdvertisementPolicy::OnPlayerDropItem);
        // The popup registry lives on after the scene: it must not call a policy that is gone.
        if (UI::UIManager::HasInstance()) UI::UIManager::Instance()->m_onPopupShowEvent.Unsubscribe(this);
        m_subscribed = false;
    }
    if (m_idleTimer.IsValid()) engine::TimerManager::Main().Cancel(m_idleTimer);
    m_idleTimer = {};
    // A newer policy may already have taken over the instance and the state section of the same
    // name; both are then left to it.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
    }
}

bool AdvertisementPolicy::CanShowAds() const {
    const Player* player = Player::Instance();
    // The level test is strict: with m_noAdsMaxLevel at 0, level 0 sees no ads and level 1 does.
    // Without a player or its data the answer is no.
    return player && player->m_playerData() && !player->m_isAdRemoved() &&
           player->m_level() > m_noAdsMaxLevel;
}

double AdvertisementPolicy::LastTouchTime() const {
    const PlayerInput* input = m_playerInput.Get();
    // The Ref is empty before Start and after the input component is gone, so the lookup is
    // repeated here. With no input at all the last touch counts as time 0.
    if (!input) input = Finder::FindObjectInCached<PlayerInput>();
    return input ? input->m_lastTouchTime() : 0.0;
}

double AdvertisementPolicy::IdleTime() const {
    // Takes in a touch at once, before CheckIdle has copied it to m_lastCompute. At time 200, with
    // the last ad decision at 100 and a touch at 150, the idle time is 50.
    return engine::Time::GetTime() - std::max(m_lastCompute, LastTouchTime());
}

bool AdvertisementPolicy::IsIdleTimerRunning() const {
    return m_idleTimer.IsValid() && engine::TimerManager::Main().IsActive(m_idleTimer);
}

void AdvertisementPolicy::RequestAd() {
    if (!CanShowAds()) return;
    if (AdvertisementManager* manager = AdvertisementManager::Instance()) manager->ShowGameAd(-1);
}

// With the defaults the cut-off is 160 - 2 = 158 seconds after m_lastCompute: a request at 157
// goes on to RequestAd, one at 158 is dropped and leaves m_lastCompute alone.
void AdvertisementPolicy::ShowGameFullNgs() {
    double now = engine::Time::GetTime();
    // The idle ad is about due: this request would only come just before it.
    if (now - m_lastCompute >= m_intervalTime - m_willShowDelayTime) return;
    m_lastCompute = now;
    RequestAd();
}

void AdvertisementPolicy::ShowOnceGameFullAds(float delay) {
    if (delay > 0) {
        StartRoutine(DelayedRequest(delay));
        return;
    }
    ShowGameFullNgs();
}

engine::Routine AdvertisementPolicy::DelayedRequest(float delay) {
    co_yield engine::Wait::Seconds(delay);
    ShowGameFullNgs();
}

bool AdvertisementPolicy::CanShowFreeAdGiftbox() const {
    AdvertisementManager* manager = AdvertisementManager::Instance();
    bool offered = manager && manager->IsGiftboxAvailabled();
    return offered && CanShowAds();
}

bool AdvertisementPolicy::IsFirstOpenGiftbox() const {
    return engine::KeyValueStore::Default().GetInt(FIRST_OPEN_GIFTBOX_KEY, 1) == 1;
}

void AdvertisementPolicy::MarkFirstOpenedGiftbox() {
    engine::KeyValueStore::Default().SetInt(FIRST_OPEN_GIFTBOX_KEY, 0);
}

void AdvertisementPolicy::ScheduleInterstitialAds() {
    // The wait starts from the last touch and not from now, so if that touch is already
    // m_intervalTime old and the table is uncovered, the CheckIdle below requests an ad
    // immediately.
    m_lastCompute = LastTouchTime();
    auto& timers = engine::TimerManager::Main();
    // A repeated call replaces the timer, so checks never run twice per interval.
    if (m_idleTimer.IsValid()) timers.Cancel(m_idleTimer);
    CheckIdle();
    engine::Ref<AdvertisementPolicy> self(this);
    m_idleTimer = timers.Repeat(m_checkIntervalTime, m_checkIntervalTime, [self] {
        if (AdvertisementPolicy* policy = self.Get()) policy->CheckIdle();
    });
}

void AdvertisementPolicy::CheckIdle() {
    // Time keeps counting while the table is covered. If no touch came meanwhile, the first check
    // after it is uncovered can find the wait already over.
    if (TableCover::IsTableCovered()) return;
    // Taking the later of the two keeps an ad decision made after the last touch from being
    // undone. With the default interval, a touch at 100 makes the ad due at the first check from
    // 260 on.
    m_lastCompute = std::max(m_lastCompute, LastTouchTime());
    double now = engine::Time::GetTime();
    if (now - m_lastCompute < m_intervalTime) return;
    // Set before RequestAd may refuse, so a player who sees no ads costs one attempt per interval
    // and not one per check.
    m_lastCompute = now;
    RequestAd();
}

void AdvertisementPolicy::OnPopupShow(int /*popupType*/, bool isSettingsPopup) {
    if (!isSettingsPopup) return;
    // With the default of 3, the first two openings return here; the third resets the counter and
    // makes the request.
    if (++m_settingsShown < m_showAdsMaxCount) return;
    m_settingsShown = 0;
    ShowGameFullNgs();
}

void AdvertisementPolicy::OnBuyNoAdsCompleted() {
    if (Player* player = Player::Instance()) {
        // Testing the flag first spares another save when a later purchase grants the same thing
        // again.
        if (PlayerData* data = player->m_playerData(); data && !data->removeAd) {
            data->removeAd = true;
            player->Save(true);
        }
    }
    // Runs even when the flag was already set or there is no player, so the ads on screen are told
    // to go either way.
    if (AdvertisementManager* manager = AdvertisementManager::Instance()) {
        manager->HideBanner();
        manager->NativeAdHide();
    }
}

void AdvertisementPolicy::OnPlayerDropItem(GameItem* gameItem) {
    // Items outside the coin group, and null, leave the counter as it is.
    if (!gameItem || gameItem->m_itemGroup() != GameItemGroup::Coin) return;
    if (++m_dropedCoins < m_dropCoinCountToToggleAds) return;
    m_dropedCoins = 0;
    ShowGameFullNgs();
}

}  // namespace TavrelGame::GameShuvel::Advertisement
