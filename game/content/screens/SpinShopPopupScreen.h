#pragma once

namespace TavrelGame::GameShuvel {

class MainHud;

namespace Spin {
class UIBuySpinsPopup;
}

// The spin shop popup (kind SpinShop): three packages of spins for gems, and
// the page shown when the gems do not reach. A package bought starts the
// prize wheel through the HUD.
class SpinShopPopupScreen {
public:
    static constexpr const char* NAME = "SpinShopPopup";
    static constexpr int SORT_ORDER = 20;  // over the HUD, the wheel and the panels

    struct Package {
        int spins;
        int gems;
        const char* info;
    };
    static constexpr Package PACKAGES[] = {{5, 10, "A handful"}, {12, 20, "Popular"}, {30, 45, "Best value"}};

    static Spin::UIBuySpinsPopup* Build(MainHud* hud);
};

}  // namespace TavrelGame::GameShuvel
