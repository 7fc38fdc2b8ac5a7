#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

namespace TavrelGame::GameShuvel::DebugBuild {

// The ambient light, live: the sky gradient with its strength, or one flat
// grey whose brightness the slider sets.
class LightingSettings : public engine::Component {
public:
    static constexpr float FLAT_MAX = 1;
    static constexpr float SKY_MAX = 5;

    engine::Ref<engine::Toggle> m_toggleSky;
    engine::Ref<engine::Toggle> m_toggleColor;
    engine::Ref<engine::Slider> m_slider;

    // The toggles' choice made the scene's: mode, slider range and value.
    void ApplyToggles();
    void OnSliderChanged(float v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool m_applying = false;
    engine::UIEvent<bool>::ListenerId m_skyListener = 0;
    engine::UIEvent<bool>::ListenerId m_colorListener = 0;
    engine::UIEvent<float>::ListenerId m_sliderListener = 0;
};

}  // namespace TavrelGame::GameShuvel::DebugBuild
