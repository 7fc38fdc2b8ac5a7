#pragma once

namespace TavrelGame::GameShuvel {

namespace Popup {
class UIPrizeInfoPopup;
class UISellPrizePopup;
}  // namespace Popup

// The prize panel's two popups, built in code: selling one prize of a colour
// (the model in its window, the count held and the price on the button), and
// what a prize is (its description and what its sets do).
class PrizePopupScreens {
public:
    static constexpr const char* SELL_NAME = "SellPrizePopup";
    static constexpr const char* INFO_NAME = "PrizeInfoPopup";
    static constexpr int SORT_ORDER = 20;  // over the prize panel

    // Each as a root of the scene being built; they hide themselves when they wake.
    static Popup::UISellPrizePopup* BuildSell();
    static Popup::UIPrizeInfoPopup* BuildInfo();
};

}  // namespace TavrelGame::GameShuvel
