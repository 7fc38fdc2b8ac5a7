#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Node;
class Slider;
}  // namespace engine

namespace TavrelGame::GameShuvel::DebugBuild {

// Turns an object live: up to three sliders hold its local angles about x, y
// and z; an axis without a slider stays at 0.
class SliderToRotation : public engine::Component {
public:
    engine::Ref<engine::Node> m_targetTr;
    engine::Ref<engine::Slider> m_sliderX;
    engine::Ref<engine::Slider> m_sliderY;
    engine::Ref<engine::Slider> m_sliderZ;

    void ApplySliders();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::UIEvent<float>::ListenerId m_listeners[3] = {};
};

}  // namespace TavrelGame::GameShuvel::DebugBuild
