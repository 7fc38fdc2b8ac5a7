/*
 * Sums gains and restarts a single timer at each one: with 3 seconds, gains at 0 and 2 fall back
 * to 0 at 5.
 */
#include "game/economy/LimitedTimeValue.h"

#include "engine/core/Ref.h"

namespace TavrelGame::GameShuvel {

void LimitedTimeValue::AddValue(float v) {
    float old = _value;
    _value = old + v;
    if (_value != old) m_onValueChangedEvent.Raise(_value);
    auto& timers = engine::TimerManager::Main();
    if (m_timer.IsValid()) timers.Cancel(m_timer);
    // The Ref lets the callback find out whether this object still exists before using it.
    engine::Ref<LimitedTimeValue> self(this);
    m_timer = timers.Once(m_validTime, [self] {
        if (LimitedTimeValue* live = self.Get()) live->OnTimeout();
    });
}

void LimitedTimeValue::OnTimeout() {
    // Cleared before the event, so a timer started by a listener calling AddValue keeps its
    // handle.
    m_timer = {};
    _value = 0;
    m_onValueChangedEvent.Raise(0.0f);
}

void LimitedTimeValue::OnDestroy() {
    if (m_timer.IsValid()) engine::TimerManager::Main().Cancel(m_timer);
    m_timer = {};
}

}  // namespace TavrelGame::GameShuvel
