/*
 * Keeps its toggles exclusive by writing their state directly, past the refusal in Toggle::Set
 * that would keep the last one on. Toggles add and remove themselves through SetGroup, and call
 * NotifyToggleOn once their own flag is set. Loops that raise events walk a copy of the list and
 * check each reference again.
 */
#include "engine/gui/ToggleGroup.h"

#include <algorithm>

#include "engine/gui/Toggle.h"

namespace engine {

// A copy to walk: listeners called on the way may change the group or destroy toggles.
std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
    std::vector<Ref<Toggle>> out;
    for (const Ref<Toggle>& t : m_toggles)
        if (t) out.push_back(t);
    return out;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), Ref<Toggle>(toggle)) == m_toggles.end())
        m_toggles.push_back(Ref<Toggle>(toggle));
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& t) { return t.Get() == toggle || !t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (const Ref<Toggle>& ref : Toggles())
        if (Toggle* t = ref.Get(); t && t != toggle && t->IsOn()) {
            // Switched off by the group, not by the player: the one-on rule must not refuse it.
            t->m_isOn = false;
            t->ShowGraphic(false);
            if (notify) t->m_onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

// First in order of joining; "active" here means on, whether or not the toggle is enabled.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : m_toggles)
        if (t && t->IsOn()) return t.Get();
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : m_toggles)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

// Can leave the group with none on even where switching off is not allowed; EnsureValidState then
// turns the first back on.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (const Ref<Toggle>& ref : Toggles())
        if (Toggle* t = ref.Get(); t && t->IsOn()) {
            t->m_isOn = false;
            t->ShowGraphic(false);
            if (notify) t->m_onValueChanged.Invoke(false);
        }
}

// Goes through SetIsOn, so listeners hear of the change. An empty group stays as it is.
void ToggleGroup::EnsureValidState() {
    if (m_allowSwitchOff || AnyTogglesOn()) return;
    std::vector<Ref<Toggle>> toggles = Toggles();
    if (!toggles.empty()) toggles.front()->SetIsOn(true);
}

}  // namespace engine
