#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/hud/ShopVisitCounter.h"
#include "game/hud/UIBasePanel.h"
#include "game/ui/ClickBindings.h"

namespace engine {
class Button;
}

namespace TavrelGame::GameShuvel::Shop {
class ShopItem;
}

namespace TavrelGame::GameShuvel::UIPanel {

// What the coin shop and the gem shop share: the product cards below the
// panel (found on creation), the back button, and the openings counted for
// the interstitial after a visit without a sale.
class UIShopPanel : public UIBasePanel {
public:
    engine::Ref<engine::Button> m_backButton;
    std::vector<engine::Ref<Shop::ShopItem>> m_shopItems;  // found on creation
    Shop::ShopVisitCounter m_visits;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // When first enabled: the panel's own buttons.
    virtual void BindButtons() {}

    TavrelGame::UI::ClickBindings m_bindings;

private:
    void OnItemBuyed(Shop::ShopItem* item);
    bool m_bound = false;
};

}  // namespace TavrelGame::GameShuvel::UIPanel
