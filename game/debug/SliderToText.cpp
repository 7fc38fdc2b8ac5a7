/*
 * Keeps a label equal to a slider's value: waking finds both components and subscribes to the
 * slider, enabling draws the current value, and later changes redraw it through the same
 * formatting. Without a text or a slider, the steps that need it do nothing.
 */
#include "game/debug/SliderToText.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"

namespace TavrelGame::GameShuvel::DebugBuild {

std::string SliderToText::Format(float v) {
    // The longest finite float takes 46 bytes: sign, 39 digits, point, four decimals and the
    // terminator.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", double(v));
    std::string s = buf;
    // No "-0.0000" for a value that rounds to nothing.
    if (s == "-0.0000") s = "0.0000";
    return s;
}

void SliderToText::Awake() {
    if (!m_text) m_text = GetNode()->GetComponent<engine::Text>();
    if (!m_slider) m_slider = GetNode()->GetComponentInParent<engine::Slider>(true);
    if (engine::Slider* slider = m_slider.Get())
        m_listener = slider->OnValueChanged().AddListener([this](float v) { Show(v); });
}

void SliderToText::OnEnable() {
    if (const engine::Slider* slider = m_slider.Get()) Show(slider->GetValue());
}

void SliderToText::Show(float v) {
    if (engine::Text* text = m_text.Get()) text->SetText(Format(v));
}

void SliderToText::OnDestroy() {
    if (engine::Slider* slider = m_slider.Get()) slider->OnValueChanged().RemoveListener(m_listener);
}

}  // namespace TavrelGame::GameShuvel::DebugBuild
