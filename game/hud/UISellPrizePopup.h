#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "engine/math/Vector2.h"
#include "game/prizes/PrizeColor.h"
#include "game/prizes/PrizeName.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::Prize {
class UIPrizeRowInfo;
}

namespace TavrelGame::GameShuvel::Popup {

// Offers to sell one prize of one colour for coins. It shows the chosen
// model out of its row's picture and how many the player holds; with none
// held it cannot sell. Sits on the popup's node, beside its UIPopup.
class UISellPrizePopup : public engine::Component {
public:
    static constexpr int SELL_PRICE = 10;

    engine::Ref<engine::Text> m_textCount;
    engine::Ref<engine::RawImage> m_rawImage;
    engine::Ref<engine::Button> m_buttonQuit;
    engine::Ref<engine::Button> m_buttonSell;
    engine::Ref<engine::Text> m_textTitle;
    PrizeName m_prizeName = PrizeName::Prize_1;
    PrizeColor m_prizeColor = PrizeColor::Blue;

    void SetupUI(Prize::UIPrizeRowInfo* prizeInfo, PrizeColor prizeColor);
    void OnSellClick();
    void OnQuitClick();

    // Where the row's picture sits in the popup so that the colour's model is in the middle.
    static engine::Vector2 ModelOffset(PrizeColor color);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string FullName() const;

    engine::UIEvent<>::ListenerId m_sellListener = 0, m_quitListener = 0;
};

}  // namespace TavrelGame::GameShuvel::Popup
