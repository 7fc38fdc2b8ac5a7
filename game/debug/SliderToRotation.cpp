/*
 * Writes the values of up to three sliders into the target's local angles whenever one of them
 * changes, and loads the sliders from the target when the component is enabled.
 */
#include "game/debug/SliderToRotation.h"

#include "engine/core/Node.h"
#include "engine/gui/Slider.h"

namespace TavrelGame::GameShuvel::DebugBuild {

namespace {
float ValueOf(const engine::Ref<engine::Slider>& slider) {
    const engine::Slider* s = slider.Get();
    return s ? s->GetValue() : 0.0f;
}
}  // namespace

void SliderToRotation::Awake() {
    engine::Ref<engine::Slider>* sliders[3] = {&m_sliderX, &m_sliderY, &m_sliderZ};
    for (int i = 0; i < 3; ++i)
        if (engine::Slider* s = sliders[i]->Get())
            m_listeners[i] = s->OnValueChanged().AddListener([this](float) { ApplySliders(); });
}

void SliderToRotation::OnEnable() {
    engine::Node* target = m_targetTr.Get();
    if (!target) return;
    // Told, so that the labels beside the sliders follow; the last one leaves the target as it was.
    const engine::Vector3 angles = target->GetLocalEulerAngles();
    // Each SetValue runs ApplySliders, which writes all three axes, so the angles had to be copied
    // beforehand. With sliders at 0 and angles (10, 20, 30), the target passes through (10, 0, 0)
    // and (10, 20, 0) before it is back at (10, 20, 30).
    if (engine::Slider* s = m_sliderX.Get()) s->SetValue(angles.x);
    if (engine::Slider* s = m_sliderY.Get()) s->SetValue(angles.y);
    if (engine::Slider* s = m_sliderZ.Get()) s->SetValue(angles.z);
}

void SliderToRotation::ApplySliders() {
    if (engine::Node* target = m_targetTr.Get())
        target->SetLocalEulerAngles({ValueOf(m_sliderX), ValueOf(m_sliderY), ValueOf(m_sliderZ)});
}

void SliderToRotation::OnDestroy() {
    // Same order as in Awake, since each id is found by its slider's index.
    engine::Ref<engine::Slider>* sliders[3] = {&m_sliderX, &m_sliderY, &m_sliderZ};
    for (int i = 0; i < 3; ++i)
        if (engine::Slider* s = sliders[i]->Get()) s->OnValueChanged().RemoveListener(m_listeners[i]);
}

}  // namespace TavrelGame::GameShuvel::DebugBuild
