#pragma once
#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/framework/Event.h"

namespace TavrelGame::GameShuvel {

struct PlayerData;

// The one-time offer of a bundle of coins and gems, from level m_levelRequired
// on: 24 hours on offer, 24 hours withdrawn, and again, until it is taken;
// once taken it never comes back. Its clock and state live in the player's
// record, so they go on across restarts: a run whose start found the kit on
// offer counts the time down frame by frame, and a start after time away
// takes the time away off at once (one phase change at most, however long).
class BeginnerKit : public engine::Component {
public:
    static constexpr int VISIBLE_TIME_IN_HOUR = 24;
    static constexpr int INVISIBLE_TIME_IN_HOUR = 24;
    static constexpr float PHASE_SECONDS = 86400;
    // What the kit holds.
    static constexpr int COIN_COUNT = 500;
    static constexpr int GEM_COUNT = 50;
    // The automation state section: whether the kit is on offer, its phase, time left and whether taken.
    static constexpr const char* STATE_SECTION = "kit";

    static BeginnerKit* Instance() { return s_instance.Get(); }

    int m_levelRequired = 3;
    // The offer appeared, went or was taken.
    Event<> m_onVisibleChangeEvent;

    bool IsVisible() const;
    // Not taken, in the on-offer phase, and the player at the level required.
    bool IsAvailable() const;
    bool IsTaken() const;
    bool IsUnlocked() const;
    // Seconds left in the current phase.
    float RemainTime() const;
    // Restarts the clock and marks it started.
    void StartTimer();
    // The kit was taken: the clock stops and the record keeps it, saved at once in the background.
    void HideForever();
    bool IsTimerRunning() const { return m_timerRunning; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static PlayerData* Record();
    void SwitchPhase();
    void OnAppDurationFromLastStartChange(int seconds);
    engine::Routine Clock();

    static inline engine::Ref<BeginnerKit> s_instance;
    bool m_timerRunning = false;
};

}  // namespace TavrelGame::GameShuvel
