/*
 * Counts two independent cool-downs in the player's record down to zero and raises a tick event
 * for each with the seconds left. A repeating timer, started on entering play, takes off one
 * second per call, while paused or closed time is taken off in one step by SpendAway. The
 * cool-downs themselves stay in the record; the object holds the timer handle and, for each
 * cool-down, a counter that spaces out the repeated ticks at zero.
 */
#include "game/features/FreeAd.h"

#include <algorithm>

#include "game/economy/GameEvents.h"
#include "game/economy/Player.h"
#include "game/economy/PlayerData.h"

namespace TavrelGame::GameShuvel {

namespace {
PlayerData* Record() {
    Player* player = Player::Instance();
    return player ? player->m_playerData() : nullptr;
}
}  // namespace

void FreeAd::Awake() {
    s_instance = this;
}

void FreeAd::OnDestroy() {
    StopTimer();
    // Cleared only while it still points here, so another instance that has since taken the place
    // in Awake stays reachable.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void FreeAd::OnEnable() {
    GameEvents::m_onAppPausedDurationChangeEvent.Subscribe(this, &FreeAd::OnAppPausedDurationChange);
    GameEvents::m_onAppDurationFromLastStartChangeEvent.Subscribe(this,
                                                                  &FreeAd::OnAppDurationFromLastStartChange);
    GameState::m_onStateChangedEvent.Subscribe(this, &FreeAd::OnStateChanged);
    // A finished cool-down is told at the first second of counting.
    m_freeCoinAdCheckTimeLeft = 0;
    m_freeGemAdCheckTimeLeft = 0;
}

void FreeAd::OnDisable() {
    GameEvents::m_onAppPausedDurationChangeEvent.Unsubscribe(this, &FreeAd::OnAppPausedDurationChange);
    GameEvents::m_onAppDurationFromLastStartChangeEvent.Unsubscribe(
        this, &FreeAd::OnAppDurationFromLastStartChange);
    GameState::m_onStateChangedEvent.Unsubscribe(this, &FreeAd::OnStateChanged);
}

void FreeAd::StopTimer() {
    if (m_timerHandler.IsValid()) engine::TimerManager::Main().Cancel(m_timerHandler);
    // The handle is emptied as well, because IsCounting answers from its validity.
    m_timerHandler = {};
}

int FreeAd::CoinTimeLeft() {
    const PlayerData* data = Record();
    return data ? data->freeCoinAdTimeLeft : 0;
}

int FreeAd::GemTimeLeft() {
    const PlayerData* data = Record();
    return data ? data->freeGemAdTimeLeft : 0;
}

void FreeAd::OnStateChanged(GameState::State from, GameState::State to) {
    // A move into Running that is not a forward one leaves the present timer as it is.
    if (to != GameState::State::Running || !GameState::IsForwardState(from, to)) return;
    // One clock only: a second start of play must not count two seconds a second.
    StopTimer();
    engine::Ref<FreeAd> self(this);
    m_timerHandler = engine::TimerManager::Main().Schedule(0, 1, engine::TimerManager::ENDLESS, [self] {
        if (FreeAd* freeAd = self.Get()) freeAd->OnTimer();
    });
}

void FreeAd::OnTimer() {
    PlayerData* data = Record();
    if (!data) return;
    CountDown(data->freeCoinAdTimeLeft, m_freeCoinAdCheckTimeLeft, &GameEvents::OnFreeCoinAdTick);
    CountDown(data->freeGemAdTimeLeft, m_freeGemAdCheckTimeLeft, &GameEvents::OnFreeGemAdTick);
}

void FreeAd::CountDown(int& timeLeft, float& checkTimeLeft, void (*raise)(int)) {
    // From 2 the calls tell 1, then 0. Each of them refills the check counter, so the first repeat
    // of 0 comes a full m_freeAdCheckTimeDef calls after the cool-down ended.
    if (timeLeft > 0) {
        --timeLeft;
        raise(timeLeft);
        checkTimeLeft = static_cast<float>(m_freeAdCheckTimeDef);
    } else if (timeLeft < 0) {
        // A negative value is brought to 0 and told at once, so listeners are not handed a time
        // below zero.
        timeLeft = 0;
        raise(0);
        checkTimeLeft = static_cast<float>(m_freeAdCheckTimeDef);
    } else {
        checkTimeLeft -= 1;
        // With the counter at 10, the tenth call brings it to 0 and tells the finished cool-down
        // again; with the counter at 0, as OnEnable sets it, the first call does.
        if (checkTimeLeft <= 0) {
            raise(0);
            checkTimeLeft = static_cast<float>(m_freeAdCheckTimeDef);
        }
    }
}

void FreeAd::SpendAway(int seconds) {
    PlayerData* data = Record();
    // A negative span is ignored, since subtracting it would lengthen the wait.
    if (!data || seconds <= 0) return;
    // From 300, 120 s away leaves 180; 400 s away would give -100 and is held at 0.
    data->freeCoinAdTimeLeft = std::max(0, data->freeCoinAdTimeLeft - seconds);
    data->freeGemAdTimeLeft = std::max(0, data->freeGemAdTimeLeft - seconds);
}

void FreeAd::OnAppPausedDurationChange(int seconds) {
    SpendAway(seconds);
    SendTick();
}

void FreeAd::OnAppDurationFromLastStartChange(int seconds) {
    SpendAway(seconds);
}

void FreeAd::SendTick() {
    GameEvents::OnFreeCoinAdTick(CoinTimeLeft());
    GameEvents::OnFreeGemAdTick(GemTimeLeft());
}

void FreeAd::ResetCoinCountDown() {
    if (PlayerData* data = Record()) data->freeCoinAdTimeLeft = m_maxTime;
    // Read back from the record, so without one the tick says 0 and not m_maxTime.
    GameEvents::OnFreeCoinAdTick(CoinTimeLeft());
}

void FreeAd::ResetGemCountDown() {
    if (PlayerData* data = Record()) data->freeGemAdTimeLeft = m_maxTime;
    GameEvents::OnFreeGemAdTick(GemTimeLeft());
}

}  // namespace TavrelGame::GameShuvel
