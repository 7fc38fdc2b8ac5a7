/*
 * Turns a press of the coin button into m_onGetCoinClickEvent and leaves the reaction to the
 * subscribers.
 */
#include "game/hud/UIGemShopPanel.h"

namespace TavrelGame::GameShuvel::UIPanel {

void UIGemShopPanel::BindButtons() {
    engine::Ref<UIGemShopPanel> self(this);
    m_bindings.Bind(m_buttonGetCoin, [self] {
        if (UIGemShopPanel* panel = self.Get()) panel->m_onGetCoinClickEvent.Raise();
    });
}

}  // namespace TavrelGame::GameShuvel::UIPanel
