#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct TimerHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

// Scheduled callbacks on game time (or on unscaled time when asked). A timer
// calls first after `firstDelay`, then every `interval`, `repeatCount` more
// times (ENDLESS for no end). At time scale 0 game-time timers stand still.
class TimerManager {
public:
    static constexpr int ENDLESS = -1;

    TimerHandle Schedule(float firstDelay, float interval, int repeatCount, std::function<void()> callback,
                         bool unscaled = false);
    TimerHandle Once(float delay, std::function<void()> callback, bool unscaled = false) {
        return Schedule(delay, 0, 0, std::move(callback), unscaled);
    }
    TimerHandle Repeat(float firstDelay, float interval, std::function<void()> callback) {
        return Schedule(firstDelay, interval, ENDLESS, std::move(callback));
    }
    // False when the timer had already ended or never was.
    bool Cancel(TimerHandle handle);
    bool IsActive(TimerHandle handle) const;
    // Seconds until the next call; 0 for a timer that is not active.
    float TimeUntilNext(TimerHandle handle) const;
    size_t ActiveCount() const;
    void CancelAll();

    // Called by the engine once a frame with the frame's scaled and unscaled deltas.
    void Advance(float scaledDelta, float unscaledDelta);

    // The timers of the running engine.
    static TimerManager& Main();

private:
    struct Timer {
        uint64_t id;
        double remaining;  // until the next call
        float interval;
        int repeatsLeft;  // calls after the next one; ENDLESS for none
        bool unscaled;
        bool cancelled;
        std::function<void()> callback;
    };
    const Timer* FindTimer(TimerHandle h) const;

    std::vector<Timer> m_timers;
    std::vector<Timer> m_added;  // scheduled during Advance
    bool m_advancing = false;
    uint64_t m_nextId = 1;
};

}  // namespace engine
