#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Timer.h"

namespace TavrelGame::GameShuvel {
class GameItem;
class PlayerInput;
}  // namespace TavrelGame::GameShuvel

namespace TavrelGame::GameShuvel::Advertisement {

// Decides when an interstitial is shown: after a stretch without a touch,
// after a number of coins dropped by the player, when certain screens open,
// and never for a player who has ads removed or is still at or below the
// no-ads level. Every request made at a screen's or a counter's moment is
// consumed even when no ad may show, and each restarts the idle wait.
class AdvertisementPolicy : public engine::Component {
public:
    static constexpr const char* FIRST_OPEN_GIFTBOX_KEY = "IsFirstOpenGiftbox";
    // The automation state section: what the game asked of the ads and why.
    static constexpr const char* STATE_SECTION = "ads";

    static AdvertisementPolicy* Instance() { return s_instance.Get(); }

    // Set with the scene.
    float m_intervalTime = 160;           // idle seconds before the timer's interstitial
    int m_dropCoinCountToToggleAds = 60;  // coins dropped by the player per request
    int m_showAdsMaxCount = 3;            // settings-popup openings per request
    int m_noAdsMaxLevel = 0;              // the highest level that sees no ads

    float m_checkIntervalTime = 1;  // period of the idle check
    // Within this many seconds of the idle ad being due, screens and counters request none.
    int m_willShowDelayTime = 2;

    // Game time of the last ad decision or the last touch the policy saw.
    double m_lastComputeTime() const { return m_lastCompute; }
    int m_dropedCoinTotal() const { return m_dropedCoins; }
    int m_showSettingPopupCount() const { return m_settingsShown; }
    // Seconds since the last touch or ad decision, as the next idle check will count them.
    double IdleTime() const;
    bool IsIdleTimerRunning() const;

    // No ads removed, and a level above the no-ads level.
    bool CanShowAds() const;
    // One interstitial request, `delay` seconds of game time from now (at once
    // for 0 or less); whether one shows is decided when the request is made.
    void ShowOnceGameFullAds(float delay);
    // The plugin offers the gift box and ads may show.
    bool CanShowFreeAdGiftbox() const;
    // Whether the free gift box has never been opened ("IsFirstOpenGiftbox", 1 when absent).
    bool IsFirstOpenGiftbox() const;
    void MarkFirstOpenedGiftbox();
    // Starts the idle check: now, then every m_checkIntervalTime for the life of the scene.
    void ScheduleInterstitialAds();

    // A popup was shown. `popupType` is its kind (UIPopupNameType as an int) and
    // `isSettingsPopup` whether that kind is the settings popup: every
    // m_showAdsMaxCount-th settings opening requests an interstitial; other
    // kinds are ignored. The popup registry's show event calls it.
    void OnPopupShow(int popupType, bool isSettingsPopup);
    // The shop granted a product (every grant removes the ads, the beginner kit
    // once more): the player's record keeps ads removed, saved in the
    // background, and the banner and the native ad go.
    void OnBuyNoAdsCompleted();
    // The hub's drop event: every m_dropCoinCountToToggleAds-th coin the player drops requests an
    // interstitial.
    void OnPlayerDropItem(GameItem* gameItem);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The common step of the screen and counter requests (its name in the game's own code).
    void ShowGameFullNgs();
    void CheckIdle();
    double LastTouchTime() const;
    void RequestAd();
    engine::Routine DelayedRequest(float delay);

    static inline engine::Ref<AdvertisementPolicy> s_instance;
    engine::Ref<PlayerInput> m_playerInput;
    engine::TimerHandle m_idleTimer;
    double m_lastCompute = 0;
    int m_dropedCoins = 0;
    int m_settingsShown = 0;
    bool m_subscribed = false;
};

}  // namespace TavrelGame::GameShuvel::Advertisement
