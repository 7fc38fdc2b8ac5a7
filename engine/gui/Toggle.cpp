/*
 * An on/off switch whose taps, automation clicks and code changes all end in Set, which stores the
 * value, fades the check mark, tells the group and raises the event. The group reaches in and
 * clears m_isOn directly when another toggle goes on. Membership is two-sided, so SetGroup and the
 * destructor must take the toggle out of its group.
 */
#include "engine/gui/Toggle.h"

#include "engine/gui/PointerEventData.h"
#include "engine/gui/ToggleGroup.h"

namespace engine {

namespace {
constexpr float CHECK_FADE = 0.1f;
}

Toggle::Toggle() {
    OnMessage("AutomationClick", [this](const std::any&) { Press(); });
}

Toggle::~Toggle() {
    if (ToggleGroup* g = m_group.Get()) g->Unregister(this);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = Ref<Graphic>(graphic);
    ShowGraphic(true);
}

// A toggle that joins while on wins: the toggles already on there go off, with their events.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->Unregister(this);
    m_group = Ref<ToggleGroup>(group);
    if (group) {
        group->Register(this);
        if (m_isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    ToggleGroup* group = m_group.Get();
    // The last toggle on in a group that needs one stays on.
    if (!on && group && !group->GetAllowSwitchOff() && group->GetFirstActiveToggle() == this &&
        group->ActiveToggles().size() == 1 && IsActiveAndEnabled())
        return;
    // Stored first, so listeners see the new value. The others' off events come before this
    // toggle's own.
    m_isOn = on;
    ShowGraphic(false);
    if (on && group) group->NotifyToggleOn(this, notify);
    if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = m_graphic.Get()) g->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, instant ? 0.0f : CHECK_FADE);
}

void Toggle::Press() {
    if (!IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    Press();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

}  // namespace engine
