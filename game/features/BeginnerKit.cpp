/*
 * Flips an offer between two equally long phases by counting seconds off the player's record. The
 * clock routine does this frame by frame, and the handler for time away does it in one step at a
 * start; both end a phase through SwitchPhase. The object itself only knows whether the routine is
 * running, so without a record the getters answer false or 0. Time away counts only once
 * StartTimer has marked the record as started.
 */
#include "game/features/BeginnerKit.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/AutomationServer.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Player.h"

namespace TavrelGame::GameShuvel {

PlayerData* BeginnerKit::Record() {
    Player* player = Player::Instance();
    return player ? player->m_playerData() : nullptr;
}

bool BeginnerKit::IsVisible() const {
    const PlayerData* data = Record();
    return data && data->beginnerKitIsVisible;
}

bool BeginnerKit::IsTaken() const {
    const PlayerData* data = Record();
    return data && data->hideBeginnerKitForever;
}

bool BeginnerKit::IsUnlocked() const {
    const PlayerData* data = Record();
    return data && data->isBeginnerKitUnlocked;
}

float BeginnerKit::RemainTime() const {
    const PlayerData* data = Record();
    return data ? data->beginnerKitRemainTime : 0;
}

bool BeginnerKit::IsAvailable() const {
    const PlayerData* data = Record();
    return data && !data->hideBeginnerKitForever && data->beginnerKitIsVisible &&
           data->level >= m_levelRequired;
}

void BeginnerKit::Awake() {
    s_instance = this;
    engine::Ref<BeginnerKit> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> nlohmann::json {
        const BeginnerKit* kit = self.Get();
        if (!kit) return nullptr;
        return {{"available", kit->IsAvailable()},   {"phase", kit->IsVisible() ? "offer" : "withdrawn"},
                {"timeLeft", kit->RemainTime()},     {"started", kit->IsUnlocked()},
                {"counting", kit->IsTimerRunning()}, {"taken", kit->IsTaken()}};
    });
}

void BeginnerKit::OnEnable() {
    GameEvents::m_onAppDurationFromLastStartChangeEvent.Subscribe(
        this, &BeginnerKit::OnAppDurationFromLastStartChange);
}

void BeginnerKit::OnDisable() {
    GameEvents::m_onAppDurationFromLastStartChangeEvent.Unsubscribe(
        this, &BeginnerKit::OnAppDurationFromLastStartChange);
    m_timerRunning = false;  // a disabled component's routines stop
}

void BeginnerKit::OnDestroy() {
    if (s_instance.Get() == this) s_instance = nullptr;
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

void BeginnerKit::SwitchPhase() {
    PlayerData* data = Record();
    if (!data) return;
    data->beginnerKitIsVisible = !data->beginnerKitIsVisible;
    data->beginnerKitRemainTime = PHASE_SECONDS;
}

void BeginnerKit::StartTimer() {
    // Two clocks at once would take each frame's time off twice. The time left is not refilled
    // here: the new clock goes on from what the record holds.
    StopAllRoutines();
    if (PlayerData* data = Record()) data->isBeginnerKitUnlocked = true;
    StartRoutine(Clock());
    m_timerRunning = true;
}

engine::Routine BeginnerKit::Clock() {
    for (;;) {
        co_yield engine::Wait::Frame();
        PlayerData* data = Record();
        // Goes back to the frame wait, so a missing record holds up the count without ending the
        // routine.
        if (!data) continue;
        data->beginnerKitRemainTime -= engine::Time::UnscaledDeltaTime();
        if (data->beginnerKitRemainTime <= 0) {
            // Switched before the event is raised, so listeners already read the new phase and its
            // full time.
            SwitchPhase();
            m_onVisibleChangeEvent.Raise();
        }
    }
}

void BeginnerKit::OnAppDurationFromLastStartChange(int seconds) {
    PlayerData* data = Record();
    if (!data || !data->isBeginnerKitUnlocked) return;
    // With 3600 s left, 1000 s away leaves 2600; 7200 s away gives -3600, which flips the phase
    // and leaves 86400.
    data->beginnerKitRemainTime -= static_cast<float>(seconds);
    // However long the absence, one change: the new phase starts in full.
    if (data->beginnerKitRemainTime <= 0) SwitchPhase();
    // The upper bound matters for a negative `seconds`, which would otherwise stretch the phase
    // past its full length.
    data->beginnerKitRemainTime = std::clamp(data->beginnerKitRemainTime, 0.0f, PHASE_SECONDS);
}

void BeginnerKit::HideForever() {
    StopAllRoutines();
    m_timerRunning = false;
    // Marked before the save, so that the save carries it, and before the event, so that a
    // listener asking IsAvailable gets false.
    if (PlayerData* data = Record()) data->hideBeginnerKitForever = true;
    if (Player* player = Player::Instance()) player->Save(true);
    m_onVisibleChangeEvent.Raise();
}

}  // namespace TavrelGame::GameShuvel
