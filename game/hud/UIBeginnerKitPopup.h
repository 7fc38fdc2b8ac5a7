#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/features/BeginnerKit.h"
#include "game/features/ProductDescType.h"
#include "game/ui/ClickBindings.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::Shop {

// The beginner kit's offer with the time it has left. The kit is paid only
// when the shop reports its product granted; its OK button buys it the way a
// product card does (at once in a development build, as a test purchase).
class UIBeginnerKitPopup : public engine::Component {
public:
    engine::Ref<engine::Button> m_buttonQuit;
    engine::Ref<engine::Button> m_buttonOk;
    engine::Ref<engine::Text> m_textTime;
    engine::Ref<engine::Text> m_textGemCount;
    engine::Ref<engine::Text> m_textCoinCount;
    // Optional: says how the OK button buys.
    engine::Ref<engine::Text> m_textNote;
    int m_gemCount = BeginnerKit::GEM_COUNT;
    int m_coinCount = BeginnerKit::COIN_COUNT;
    ProductDescType m_productDescType = ProductDescType::BuyedBeginnerLuckyKit;

    // "HH:MM:SS" of the on-offer phase's time left, rounded up to whole seconds; 00:00:00 while withdrawn.
    static std::string TimeText(bool onOffer, float remainSeconds);
    void OnOkClick();
    // The shop granted the kit: it is taken and paid once, and the popup goes.
    void OnBuyBeginnerKitCompleted();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    TavrelGame::UI::ClickBindings m_bindings;
    bool m_listening = false;
};

}  // namespace TavrelGame::GameShuvel::Shop
