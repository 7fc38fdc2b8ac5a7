#pragma once

namespace TavrelGame::GameShuvel {

namespace Popup {
class UIGameInfoPopup;
}

// The page that tells a player how the game works, built in code: a list of
// illustrated cards to scroll through, one for each thing worth knowing, and
// a button to close it. It is the popup of kind GameInfo.
class GameInfoPopupScreen {
public:
    static constexpr const char* NAME = "GameInfoPopup";
    static constexpr int SORT_ORDER = 21;  // over the settings, which it replaces

    // Builds it as a root of the scene being built; it hides itself when it wakes.
    static Popup::UIGameInfoPopup* Build();
};

}  // namespace TavrelGame::GameShuvel
