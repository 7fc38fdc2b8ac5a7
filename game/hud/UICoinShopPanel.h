#pragma once
#include "game/framework/Event.h"
#include "game/hud/UIShopPanel.h"

namespace TavrelGame::GameShuvel::UIPanel {

// The coin packs. Its two gem buttons lead to the gem shop.
class UICoinShopPanel : public UIShopPanel {
public:
    engine::Ref<engine::Button> m_buttonGetMore;
    engine::Ref<engine::Button> m_buttonGemGem;
    Event<> m_onGetGemButtonClickEvent;

protected:
    void BindButtons() override;
};

}  // namespace TavrelGame::GameShuvel::UIPanel
