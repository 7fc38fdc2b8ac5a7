/*
 * Stores each listener's id beside the button it was added to, so that Clear can remove it from
 * that very button and skip buttons already gone.
 */
#include "game/hud/ButtonBindings.h"

#include "engine/gui/Button.h"

namespace TavrelGame::GameShuvel {

void ButtonBindings::Bind(const engine::Ref<engine::Button>& ref, std::function<void()> onClick) {
    engine::Button* button = ref.Get();
    if (!button) return;
    m_bound.emplace_back(button, button->OnClick().AddListener(std::move(onClick)));
}

void ButtonBindings::Clear() {
    for (auto& [ref, id] : m_bound)
        if (engine::Button* button = ref.Get()) button->OnClick().RemoveListener(id);
    m_bound.clear();
}

}  // namespace TavrelGame::GameShuvel
