/*
 * Ties a row of toggles to the renderer's sample count in both directions. A change of any toggle
 * works the count out again from all of them, and enabling the component marks the toggle of the
 * current count without waking the listeners.
 */
#include "game/debug/AntiAliasingSettings.h"

#include "engine/gui/Toggle.h"
#include "engine/render/RenderSettings.h"

namespace TavrelGame::GameShuvel::DebugBuild {

int AntiAliasingSettings::ToggleForSamples(int samples) {
    switch (samples) {
        case 2:
            return 1;
        case 4:
            return 2;
        case 8:
            return 3;
        default:
            return 0;
    }
}

int AntiAliasingSettings::SamplesFromToggles() const {
    // The lowest index wins: with toggles 1 and 3 on, the result is 1 << 1 = 2.
    for (size_t i = 0; i < m_toggles.size(); ++i)
        if (const engine::Toggle* t = m_toggles[i].Get(); t && t->IsOn()) return 1 << i;
    return 1;
}

void AntiAliasingSettings::Awake() {
    for (auto& ref : m_toggles) {
        engine::Toggle* toggle = ref.Get();
        // A missing toggle stores 0, so that m_listeners[i] stays paired with m_toggles[i] for
        // OnDestroy.
        m_listeners.push_back(toggle ? toggle->OnValueChanged().AddListener([this](bool) {
            engine::RenderSettings::SetAntiAliasing(SamplesFromToggles());
        })
                                     : 0);
    }
}

void AntiAliasingSettings::OnEnable() {
    const int current = ToggleForSamples(engine::RenderSettings::GetAntiAliasing());
    for (size_t i = 0; i < m_toggles.size(); ++i)
        if (engine::Toggle* t = m_toggles[i].Get()) t->SetIsOnWithoutNotify(int(i) == current);
}

void AntiAliasingSettings::OnDestroy() {
    for (size_t i = 0; i < m_toggles.size() && i < m_listeners.size(); ++i)
        if (engine::Toggle* t = m_toggles[i].Get()) t->OnValueChanged().RemoveListener(m_listeners[i]);
}

}  // namespace TavrelGame::GameShuvel::DebugBuild
