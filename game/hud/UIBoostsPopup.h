#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/Event.h"
#include "game/hud/ShopVisitCounter.h"
#include "game/ui/ClickBindings.h"

namespace engine {
class Button;
}

namespace TavrelGame::GameShuvel::Shop {

// The boosts for gems: three prizes dropped, or the wall opened. Too few gems
// for a boost sends the player to the gem shop (the HUD listens). Sits on the
// popup's node, beside its UIPopup.
class UIBoostsPopup : public engine::Component {
public:
    static constexpr int PRIZE_DROPS = 3;

    engine::Ref<engine::Button> m_buttonQuit;
    engine::Ref<engine::Button> m_buttonPrize;
    engine::Ref<engine::Button> m_buttonWall;
    engine::Ref<engine::Button> m_buttonGotoGemShop;
    ShopVisitCounter m_visits;
    Event<> m_onGemNotEnoughtToBuyEvent;

    // Forgets who listened for too few gems (the HUD subscribes after).
    void Init() { m_onGemNotEnoughtToBuyEvent.Clear(); }
    void OnPrizeClick();
    void OnWallClick();
    void OnGotoGemShopClick();
    void OnQuitClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TavrelGame::UI::ClickBindings m_bindings;
    bool m_bound = false;
};

}  // namespace TavrelGame::GameShuvel::Shop
