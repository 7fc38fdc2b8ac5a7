#pragma once
#include "game/framework/Event.h"
#include "game/hud/UIShopPanel.h"

namespace TavrelGame::GameShuvel::UIPanel {

// The gem packs. Its coin button leads to the coin shop.
class UIGemShopPanel : public UIShopPanel {
public:
    engine::Ref<engine::Button> m_buttonGetCoin;
    Event<> m_onGetCoinClickEvent;

protected:
    void BindButtons() override;
};

}  // namespace TavrelGame::GameShuvel::UIPanel
