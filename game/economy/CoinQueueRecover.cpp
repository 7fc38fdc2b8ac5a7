/*
 * Limits drops through a row of slots that refill over time. UseCoinQueue takes the highest ready
 * slot, while a per-frame routine counts down only the lowest used one, so both work at the border
 * between ready and used slots. Each reports the new ready count through OnCoinQueueChange. Start
 * fills the slots and subscribes to the game state, whose first forward move to running sets the
 * routine going.
 */
#include "game/economy/CoinQueueRecover.h"

#include <algorithm>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"

namespace TavrelGame::GameShuvel {

namespace {
constexpr const char* STATE_SECTION = "coinQueue";
constexpr float RECOVERY_EPSILON = 1e-5f;
}  // namespace

int CoinQueueRecover::GetCoinQueueCount() const {
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (m_slotStates[static_cast<size_t>(i)].isEmpty) return i;
    return SLOT_COUNT;
}

bool CoinQueueRecover::UseCoinQueue() {
    int n = GetCoinQueueCount();
    if (n <= 0) return false;
    float now = static_cast<float>(engine::Time::GetTime());
    SlotState& used = m_slotStates[static_cast<size_t>(n - 1)];
    used.isEmpty = true;
    used.useTime = now;
    used.recoveryTimeRemain = RECOVERY_TIME;
    // The slot behind it now waits only as long as separated its use from this one.
    if (n < SLOT_COUNT) {
        SlotState& next = m_slotStates[static_cast<size_t>(n)];
        // With six ready slots, drops at 0 s and 0.3 s take slots 5 and 4. Slot 4 then waits 1 s
        // and slot 5 another 0.3 s, so they return at about 1.3 s and 1.6 s.
        next.recoveryTimeRemain = std::min(now - next.useTime, RECOVERY_TIME);
    }
    GameEvents::OnCoinQueueChange(n - 1);
    return true;
}

// Refills at most one slot per call; time left over from a long frame is not carried to the next
// slot.
void CoinQueueRecover::RecoverStep(float dt) {
    int first = GetCoinQueueCount();
    if (first >= SLOT_COUNT) return;
    SlotState& slot = m_slotStates[static_cast<size_t>(first)];
    if (slot.recoveryTimeRemain > 0) slot.recoveryTimeRemain = std::max(0.0f, slot.recoveryTimeRemain - dt);
    // Frame steps rarely add up to a spacing exactly; a crumb left over would cost the player a whole frame.
    if (slot.recoveryTimeRemain <= RECOVERY_EPSILON) {
        slot.isEmpty = false;
        GameEvents::OnCoinQueueChange(first + 1);
    }
}

engine::Routine CoinQueueRecover::RecoveryLoop() {
    for (;;) {
        RecoverStep(engine::Time::DeltaTime());
        co_yield engine::Wait::Frame();
    }
}

// The flag is set once and not cleared, so a later return to running cannot start a second loop
// beside the first.
void CoinQueueRecover::OnGameStateChanged(GameState::State from, GameState::State to) {
    if (m_recoveryStarted || to != GameState::State::Running || !GameState::IsForwardState(from, to)) return;
    m_recoveryStarted = true;
    // While the component is off, only the flag is set, and OnEnable starts the loop later.
    if (IsActiveAndEnabled()) StartRoutine(RecoveryLoop());
}

void CoinQueueRecover::OnEnable() {
    if (m_recoveryStarted) StartRoutine(RecoveryLoop());
}

void CoinQueueRecover::Awake() {
    // The callback holds a Ref instead of this, so it can answer null once the component is gone.
    engine::Ref<CoinQueueRecover> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const CoinQueueRecover* queue = self.Get();
        if (!queue) return nullptr;
        engine::AutomationServer::Json slots = engine::AutomationServer::Json::array();
        for (const SlotState& s : queue->m_slotStates)
            slots.push_back({{"isEmpty", s.isEmpty}, {"recoveryTimeRemain", s.recoveryTimeRemain}});
        return {{"ready", queue->GetCoinQueueCount()}, {"slots", slots}};
    });
}

void CoinQueueRecover::Start() {
    float now = static_cast<float>(engine::Time::GetTime());
    for (SlotState& slot : m_slotStates)
        slot = SlotState{false, 0, now};
    GameState::m_onStateChangedEvent.Subscribe(this, &CoinQueueRecover::OnGameStateChanged);
    m_subscribed = true;
}

void CoinQueueRecover::OnDestroy() {
    // The component may be destroyed before Start has run, and then there is no subscription to
    // drop.
    if (m_subscribed)
        GameState::m_onStateChangedEvent.Unsubscribe(this, &CoinQueueRecover::OnGameStateChanged);
    m_subscribed = false;
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

}  // namespace TavrelGame::GameShuvel
