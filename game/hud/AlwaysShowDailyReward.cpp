/*
 * Keeps a toggle and a stored setting in step: a change writes 1 or 0, and enabling reads it back,
 * with any value other than 1 shown as off. Awake adds the listener that OnDestroy removes.
 */
#include "game/hud/AlwaysShowDailyReward.h"

#include "engine/core/Node.h"
#include "engine/gui/Toggle.h"
#include "engine/io/KeyValueStore.h"
#include "game/features/DailyRewardUtility.h"

namespace TavrelGame::GameShuvel::Popup {

void AlwaysShowDailyReward::Awake() {
    if (!m_toggle) m_toggle = GetNode()->GetComponent<engine::Toggle>();
    engine::Toggle* toggle = m_toggle.Get();
    if (!toggle) return;
    // Kept apart from m_toggle so that the listener is removed from the toggle it was added to,
    // even if m_toggle is reassigned.
    m_bound = toggle;
    m_listener = toggle->OnValueChanged().AddListener([](bool on) {
        engine::KeyValueStore::Default().SetInt(DailyRewardUtility::ALWAYS_SHOW_KEY, on ? 1 : 0);
    });
}

void AlwaysShowDailyReward::OnEnable() {
    // Showing what is stored is no new choice.
    if (engine::Toggle* toggle = m_toggle.Get())
        toggle->SetIsOnWithoutNotify(
            engine::KeyValueStore::Default().GetInt(DailyRewardUtility::ALWAYS_SHOW_KEY) == 1);
}

void AlwaysShowDailyReward::OnDestroy() {
    if (engine::Toggle* toggle = m_bound.Get()) toggle->OnValueChanged().RemoveListener(m_listener);
}

}  // namespace TavrelGame::GameShuvel::Popup
