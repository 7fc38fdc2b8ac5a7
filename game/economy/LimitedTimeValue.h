#pragma once
#include "engine/core/Component.h"
#include "engine/time/Timer.h"
#include "game/framework/Event.h"

namespace TavrelGame::GameShuvel {

// A short-lived sum: gains add up, and m_validTime seconds after the last gain
// the value falls back to 0. The HUD shows it as the "+N" earnings meter.
class LimitedTimeValue : public engine::Component {
public:
    // Seconds a gain stays counted after the last one; set with the scene.
    float m_validTime = 3;

    float m_value() const { return _value; }
    void AddValue(float v);

    // Raised with the new value, and with 0 when the time runs out.
    Event<float> m_onValueChangedEvent;

protected:
    void OnDestroy() override;

private:
    void OnTimeout();

    float _value = 0;
    engine::TimerHandle m_timer;
};

}  // namespace TavrelGame::GameShuvel
