/*
 * Records each listener's id beside its button, so that Clear removes exactly the listeners Bind
 * added.
 */
#include "game/ui/ClickBindings.h"

namespace TavrelGame::UI {

void ClickBindings::Bind(const engine::Ref<engine::Button>& ref, std::function<void()> onClick) {
    engine::Button* button = ref.Get();
    if (!button) return;
    m_bound.emplace_back(engine::Ref<engine::Button>(button),
                         button->OnClick().AddListener(std::move(onClick)));
}

void ClickBindings::Clear() {
    for (auto& [ref, id] : m_bound)
        if (engine::Button* button = ref.Get()) button->OnClick().RemoveListener(id);
    // With the list emptied, a later Clear, such as the destructor's, removes no id twice.
    m_bound.clear();
}

}  // namespace TavrelGame::UI
