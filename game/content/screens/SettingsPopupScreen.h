#pragma once

namespace TavrelGame::GameShuvel {

namespace Popup {
class UISettingsPopup;
}

// The settings popup, built in code: the music and sound switches on their
// cards, the button to the page that tells how the game works, and the
// rating and leaderboard buttons. It is the popup of kind Settings.
class SettingsPopupScreen {
public:
    static constexpr const char* NAME = "SettingsPopup";
    static constexpr int SORT_ORDER = 20;  // over the HUD, the panels and the windows

    // Builds it as a root of the scene being built; it hides itself when it wakes.
    static Popup::UISettingsPopup* Build();
};

}  // namespace TavrelGame::GameShuvel
