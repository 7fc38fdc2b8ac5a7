#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/features/ProductDescType.h"
#include "game/framework/Event.h"
#include "game/ui/ClickBindings.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::Shop {

// One product card. While enabled in play it listens for granted products and
// pays its own pack when the grant names its product. Its button buys: in a
// development build at once, as a test purchase (the card says so); in any
// other build off the phone there is no store, and the card says purchases
// are not available.
class ShopItem : public engine::Component {
public:
    static constexpr const char* TEST_PURCHASE_NOTE = "TEST PURCHASE";
    static constexpr const char* NOT_AVAILABLE_NOTE = "Purchases not available";

    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Text> m_countText;  // optional
    // Optional: says how the button buys.
    engine::Ref<engine::Text> m_noteText;
    ProductDescType m_productDescType = ProductDescType::Coin50;
    // This card's pack was paid.
    Event<ShopItem*> m_onBuyedCompleted;

    void Refresh();
    // The store granted `id`: the pack is paid when it is this card's product and adds a virtual item.
    void OnProductGranted(const std::string& id);
    void OnButtonClick();
    // Whether the button buys here (a development build off the phone).
    static bool CanTestPurchase();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TavrelGame::UI::ClickBindings m_bindings;
    bool m_listening = false;
};

}  // namespace TavrelGame::GameShuvel::Shop
