/*
 * Keeps timers in a list that Advance counts down once a frame, calling those that run out. While
 * Advance runs, new timers go to a second list and cancelled ones are only marked, so the list
 * being walked never moves. Both are settled at the end of the pass.
 */
#include "engine/time/Timer.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// A negative delay becomes 0, which calls at the next Advance.
TimerHandle TimerManager::Schedule(float firstDelay, float interval, int repeatCount,
                                   std::function<void()> callback, bool unscaled) {
    Timer t{m_nextId++, std::max(0.0f, firstDelay), interval, repeatCount, unscaled,
            false,      std::move(callback)};
    (m_advancing ? m_added : m_timers).push_back(std::move(t));
    return {m_nextId - 1};
}

const TimerManager::Timer* TimerManager::FindTimer(TimerHandle h) const {
    if (!h.IsValid()) return nullptr;
    // Both lists are searched, so a callback can cancel a timer scheduled earlier in the same
    // pass.
    for (const auto* list : {&m_timers, &m_added})
        for (const Timer& t : *list)
            if (t.id == h.id) return t.cancelled ? nullptr : &t;
    return nullptr;
}

bool TimerManager::Cancel(TimerHandle handle) {
    auto* t = const_cast<Timer*>(FindTimer(handle));
    if (!t) return false;
    t->cancelled = true;
    return true;
}

bool TimerManager::IsActive(TimerHandle handle) const {
    return FindTimer(handle) != nullptr;
}

float TimerManager::TimeUntilNext(TimerHandle handle) const {
    const Timer* t = FindTimer(handle);
    return t ? static_cast<float>(std::max(0.0, t->remaining)) : 0.0f;
}

size_t TimerManager::ActiveCount() const {
    size_t n = 0;
    for (const auto* list : {&m_timers, &m_added})
        for (const Timer& t : *list)
            n += t.cancelled ? 0 : 1;
    return n;
}

void TimerManager::CancelAll() {
    for (auto* list : {&m_timers, &m_added})
        for (Timer& t : *list)
            t.cancelled = true;
}

void TimerManager::Advance(float scaledDelta, float unscaledDelta) {
    m_advancing = true;
    // Index loop: callbacks may schedule (into m_added) or cancel, never reallocate m_timers.
    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = m_timers[i];
        if (t.cancelled) continue;
        t.remaining -= t.unscaled ? unscaledDelta : scaledDelta;
        // Time overrun is kept, so a long frame catches up: with 0.05 left, an interval of 0.1 and
        // a delta of 0.3, remaining goes from -0.25 to 0.05 over three calls.
        while (!t.cancelled && t.remaining <= 1e-9) {
            // A repeatCount of 2 gives three calls; ENDLESS is negative and never reaches 0.
            bool last = t.repeatsLeft == 0;
            if (!last) {
                if (t.repeatsLeft > 0) --t.repeatsLeft;
                // A zero interval would call forever within one frame: it calls once per frame instead.
                t.remaining += t.interval > 0 ? t.interval : std::max(t.remaining, 0.0) + 1e-6;
            }
            auto callback = t.callback;  // the callback may cancel its own timer
            // Marked before the call, so inside its last callback the timer already reads as
            // inactive.
            if (last) t.cancelled = true;
            if (callback) callback();
            if (t.interval <= 0 && !last) break;
        }
    }
    m_advancing = false;
    std::erase_if(m_timers, [](const Timer& t) { return t.cancelled; });
    // Added timers join after the countdown, so this frame's delta is not taken from them.
    for (Timer& t : m_added)
        m_timers.push_back(std::move(t));
    m_added.clear();
}

TimerManager& TimerManager::Main() {
    return Engine::Get().Timers();
}

}  // namespace engine
