#pragma once

namespace TavrelGame::GameShuvel {

namespace Popup {
class UIFreeAdPopup;
}

// The free-coin and free-gem popups, built in code: the reward's big picture
// in a turning burst of light, its amount, and the green watch button with
// the video icon. They are the popups of kinds FreeCoin and FreeGem.
class FreeAdPopupScreen {
public:
    static constexpr const char* COIN_NAME = "FreeCoinPopup";
    static constexpr const char* GEM_NAME = "FreeGemPopup";
    static constexpr const char* COIN_COLLECT_PATH = "FreeCoinPopup/Panel/Collect";
    static constexpr const char* GEM_COLLECT_PATH = "FreeGemPopup/Panel/Collect";
    static constexpr int SORT_ORDER = 20;  // over the HUD, the panels and the windows

    // Builds one as a root of the scene being built; it hides itself when it wakes.
    static Popup::UIFreeAdPopup* Build(bool isGem);
};

}  // namespace TavrelGame::GameShuvel
