/*
 * Binds both gem buttons to one handler that raises the same event, through a Ref in case the
 * panel is gone.
 */
#include "game/hud/UICoinShopPanel.h"

namespace TavrelGame::GameShuvel::UIPanel {

void UICoinShopPanel::BindButtons() {
    engine::Ref<UICoinShopPanel> self(this);
    auto toGems = [self] {
        if (UICoinShopPanel* panel = self.Get()) panel->m_onGetGemButtonClickEvent.Raise();
    };
    m_bindings.Bind(m_buttonGetMore, toGems);
    m_bindings.Bind(m_buttonGemGem, toGems);
}

}  // namespace TavrelGame::GameShuvel::UIPanel
