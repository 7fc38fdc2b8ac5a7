#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Timer.h"
#include "game/framework/GameState.h"

namespace TavrelGame::GameShuvel {

struct PlayerData;

// The cool-downs of the free-coin and free-gem videos (`freeCoinAdTimeLeft`,
// `freeGemAdTimeLeft` in the player record): counted down once a second of
// play and by the time the app spent paused or closed, and told to the HUD on
// the hub's ticks. A finished cool-down is told again every
// m_freeAdCheckTimeDef seconds, so a button that missed it still turns "Free".
class FreeAd : public engine::Component {
public:
    static FreeAd* Instance() { return s_instance.Get(); }

    // --- set with the scene ---
    int m_maxTime = 300;            // seconds of cool-down after a watched video
    int m_freeAdCheckTimeDef = 10;  // seconds between the ticks of a finished cool-down

    float m_freeCoinAdCheckTimeLeft = 0;
    float m_freeGemAdCheckTimeLeft = 0;

    // Raises both ticks with the cool-downs as they are.
    void SendTick();
    void ResetCoinCountDown();
    void ResetGemCountDown();
    // The cool-downs; 0 when there is no player record.
    static int CoinTimeLeft();
    static int GemTimeLeft();
    bool IsCounting() const { return m_timerHandler.IsValid(); }

    // The app was paused this many seconds: both cool-downs go down, and the HUD hears it.
    void OnAppPausedDurationChange(int seconds);
    // The app was closed this many seconds before this start: both cool-downs go down.
    void OnAppDurationFromLastStartChange(int seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnStateChanged(GameState::State from, GameState::State to);
    void OnTimer();
    // One second of one cool-down; `raise` tells its value to the HUD.
    void CountDown(int& timeLeft, float& checkTimeLeft, void (*raise)(int));
    void SpendAway(int seconds);
    void StopTimer();

    engine::TimerHandle m_timerHandler;
    static inline engine::Ref<FreeAd> s_instance;
};

}  // namespace TavrelGame::GameShuvel
