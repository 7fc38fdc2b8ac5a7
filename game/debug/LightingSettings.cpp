/*
 * Links two toggles and a slider to the scene's ambient light. A toggle change runs ApplyToggles,
 * which sets the mode and gives the slider that mode's range and value; a slider move then writes
 * the flat colour or the sky strength, depending on the mode the renderer reports.
 */
#include "game/debug/LightingSettings.h"

#include "engine/gui/Slider.h"
#include "engine/gui/Toggle.h"
#include "engine/render/RenderSettings.h"

namespace TavrelGame::GameShuvel::DebugBuild {

using engine::AmbientMode;
using engine::RenderSettings;

void LightingSettings::Awake() {
    if (engine::Toggle* sky = m_toggleSky.Get())
        m_skyListener = sky->OnValueChanged().AddListener([this](bool) { ApplyToggles(); });
    if (engine::Toggle* color = m_toggleColor.Get())
        m_colorListener = color->OnValueChanged().AddListener([this](bool) { ApplyToggles(); });
    if (engine::Slider* slider = m_slider.Get())
        m_sliderListener = slider->OnValueChanged().AddListener([this](float v) { OnSliderChanged(v); });
}

void LightingSettings::OnEnable() {
    // Any mode other than Sky is shown as the colour choice.
    const bool sky = RenderSettings::GetAmbientMode() == AmbientMode::Sky;
    if (engine::Toggle* t = m_toggleSky.Get()) t->SetIsOnWithoutNotify(sky);
    if (engine::Toggle* t = m_toggleColor.Get()) t->SetIsOnWithoutNotify(!sky);
    // The toggles were set silently, so their listeners did not run and the slider has to be
    // brought in line here.
    ApplyToggles();
}

void LightingSettings::ApplyToggles() {
    // A new range clamps the old value and says so: that is no choice of the tester's.
    m_applying = true;
    engine::Slider* slider = m_slider.Get();
    const engine::Toggle* color = m_toggleColor.Get();
    const engine::Toggle* sky = m_toggleSky.Get();
    // Colour wins if both toggles are on; with neither on, mode and slider stay as they are.
    if (color && color->IsOn()) {
        RenderSettings::SetAmbientMode(AmbientMode::Flat);
        if (slider) {
            // Red stands for the brightness, as OnSliderChanged writes the same v to all three
            // channels.
            const float level = RenderSettings::GetAmbientColor().r;
            slider->SetMaxValue(FLAT_MAX);
            slider->SetValueWithoutNotify(level);
            slider->SetInteractable(true);
        }
    } else if (sky && sky->IsOn()) {
        RenderSettings::SetAmbientMode(AmbientMode::Sky);
        if (slider) {
            const float level = RenderSettings::GetAmbientIntensity();
            // The range goes before the value: a strength of 3 does not fit the flat maximum of 1.
            slider->SetMaxValue(SKY_MAX);
            slider->SetValueWithoutNotify(level);
            slider->SetInteractable(false);
        }
    }
    m_applying = false;
}

void LightingSettings::OnSliderChanged(float v) {
    if (m_applying) return;
    if (RenderSettings::GetAmbientMode() == AmbientMode::Flat)
        RenderSettings::SetAmbientColor({v, v, v, 1});
    else
        RenderSettings::SetAmbientIntensity(v);
}

void LightingSettings::OnDestroy() {
    if (engine::Toggle* t = m_toggleSky.Get()) t->OnValueChanged().RemoveListener(m_skyListener);
    if (engine::Toggle* t = m_toggleColor.Get()) t->OnValueChanged().RemoveListener(m_colorListener);
    if (engine::Slider* s = m_slider.Get()) s->OnValueChanged().RemoveListener(m_sliderListener);
}

}  // namespace TavrelGame::GameShuvel::DebugBuild
