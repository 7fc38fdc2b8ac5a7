#pragma once
#include "engine/core/Component.h"

namespace engine {

// A component the animation system moves on once a frame, after the frame's
// updates and the tweens: on game time, or on real frame time when unscaled.
// It joins the system while enabled.
class AnimationComponent : public Component {
public:
    bool IsUnscaledTime() const { return m_unscaled; }
    void SetUnscaledTime(bool unscaled) { m_unscaled = unscaled; }
    // A multiplier of the clock, 1 by default.
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Moves the animation on by `dt` seconds of its own clock (the system calls
    // this with the frame's time; tests may call it directly).
    virtual void Advance(float dt) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_unscaled = false;
    float m_speed = 1;
};

}  // namespace engine
