#include "game/ui/ClickBindings.h"

namespace TavrelGame::UI {

void ClickBindings::Clear() {
    for (auto& [ref, id] : m_bound)
        if (engine::Button* button = ref.Get()) button->OnClick().RemoveListener(id);
    m_bound.clear();
}

}  // namespace TavrelGame::UI
