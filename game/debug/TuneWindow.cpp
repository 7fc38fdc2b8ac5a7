/*
 * Ties a slider to the sun's intensity in both directions: enabling the window copies the light's
 * intensity into the slider, and moving the slider writes the new value to the light. On waking,
 * the window registers itself as the shared instance and then switches its own node off, so
 * showing and hiding are plain node activation.
 */
#include "game/debug/TuneWindow.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/render/Light.h"

namespace TavrelGame::GameShuvel::DebugBuild {

void TuneWindow::Awake() {
    if (engine::RectTransform* rect = engine::RectTransform::Of(GetNode())) rect->SetAnchoredPosition({0, 0});
    // Found while hidden, which a scene search would not do.
    s_instance = this;
    GetNode()->SetActive(false);
}

void TuneWindow::Start() {
    if (engine::Slider* slider = m_sunIntensitySlider.Get())
        m_sliderListener = slider->OnValueChanged().AddListener([this](float v) {
            if (engine::Light* sun = m_sun.Get()) sun->SetIntensity(v);
        });
    if (engine::Button* quit = m_buttonQuit.Get())
        m_quitListener = quit->OnClick().AddListener([this] { Hide(); });
}

void TuneWindow::OnEnable() {
    engine::Slider* slider = m_sunIntensitySlider.Get();
    engine::Light* sun = m_sun.Get();
    if (slider && sun) slider->SetValue(sun->GetIntensity());  // its label follows
}

void TuneWindow::OnDestroy() {
    // Both listeners capture this, so they must not outlive the window.
    if (engine::Slider* slider = m_sunIntensitySlider.Get())
        slider->OnValueChanged().RemoveListener(m_sliderListener);
    if (engine::Button* quit = m_buttonQuit.Get()) quit->OnClick().RemoveListener(m_quitListener);
    // Another window may have registered since; its entry must survive this one's destruction.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void TuneWindow::Show() {
    GetNode()->SetActive(true);
}

void TuneWindow::Hide() {
    GetNode()->SetActive(false);
}

}  // namespace TavrelGame::GameShuvel::DebugBuild
