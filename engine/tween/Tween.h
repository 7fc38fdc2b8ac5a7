#pragma once
#include <cstdint>

#include "engine/tween/Easing.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Object;
class TweenSystem;
struct TweenRecord;

// How a tween with more than one cycle repeats.
enum class LoopType {
    Restart,      // each cycle starts again from the start value
    Yoyo,         // every second cycle runs backwards
    Incremental,  // each cycle continues from where the last one ended
};

// Which clock moves a tween.
enum class UpdateType {
    Normal,    // game time: follows the time scale, stands still at scale 0
    Unscaled,  // real frame time: goes on at time scale 0 (paused game, UI)
    Fixed,     // the physics steps
};

// How a rotation tween given in Euler angles turns.
enum class RotateMode {
    Shortest,       // each angle takes the shorter way round (350 to 10 passes through 0)
    FullBeyond360,  // turns through the whole difference (0 to 720 turns twice)
};

using TweenCallback = InlineFunction<void()>;

// A handle to a running tween. Tweens live in the tween system's pool and are
// recycled once they end, so a handle is only a name: it reads as inactive once
// its tween has ended, and every call on an ended tween does nothing. Settings
// apply when given before the tween starts (the frame it was made in, or during
// its delay); the start value is read when it starts, after the delay.
class Tween {
public:
    Tween() = default;

    // --- settings (chainable) ---
    Tween& SetEase(Ease ease, float overshoot = Easing::BACK_OVERSHOOT);
    Tween& SetDelay(float seconds);
    // `loops` cycles in all; -1 repeats without end. 0 and 1 both mean one cycle.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value (for rotations: the angles to turn by).
    Tween& SetRelative(bool relative = true);
    // The duration given was a speed in units per second; the duration becomes
    // the distance at start divided by it.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetUpdate(UpdateType type);
    // Shorthand: true for UpdateType::Unscaled, false for UpdateType::Normal.
    Tween& SetUpdate(bool unscaled) {
        return SetUpdate(unscaled ? UpdateType::Unscaled : UpdateType::Normal);
    }
    // The key "kill every tween of" finds this tween by. An object target also
    // links the tween's life to that object (see SetLink).
    Tween& SetTarget(TweenTarget target);
    Tween& SetTarget(const Object* object);
    // Ends the tween quietly (no callbacks) once `object` is destroyed.
    Tween& SetLink(const Object* object);
    Tween& SetSnapping(bool snapping = true);

    // --- callbacks (chainable; each replaces an earlier one of its kind) ---
    Tween& OnStart(TweenCallback callback);         // once, when it starts after its delay
    Tween& OnUpdate(TweenCallback callback);        // after every change of the value
    Tween& OnStepComplete(TweenCallback callback);  // after each cycle
    Tween& OnComplete(TweenCallback callback);      // once, when it reaches its end (or is completed)
    Tween& OnKill(TweenCallback callback);  // once, when it ends for any reason but a destroyed target

    // --- control ---
    // Ends the tween. With `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end value, runs OnComplete, then ends. An endless tween ends
    // at the end of the cycle it is in.
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    void TogglePause();

    // --- state ---
    bool IsActive() const;
    // Active and not paused (also while waiting out its delay).
    bool IsPlaying() const;
    bool IsStarted() const;
    // The length of one cycle (known for speed-based tweens once started);
    // with `includeLoops` the whole length, or -1 when endless.
    float Duration(bool includeLoops = false) const;
    // Seconds played in the current cycle.
    float Elapsed() const;
    int CompletedLoops() const;
    TweenTarget Target() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint32_t index, uint64_t id) : m_system(system), m_index(index), m_id(id) {}
    TweenRecord* Record() const;

    TweenSystem* m_system = nullptr;
    uint32_t m_index = 0;
    uint64_t m_id = 0;
};

}  // namespace engine
