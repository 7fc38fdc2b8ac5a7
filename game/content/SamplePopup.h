#pragma once
#include <string>

namespace TavrelGame::GameShuvel {

// A popup built as a template, to show what the UI framework does and how a
// popup of this game looks: a dimming overlay that closes it when tapped, a
// cream panel that springs up from below the screen, a ribbon that swings
// in, a coin that spins in, three steps that slide in one after another, a
// pulsing button and a close button that punch when pressed and then close
// the popup. It is not registered by kind (every kind belongs to a screen
// of its own); the automation's "popup" command shows it by its template
// name. While it is open the table counts as covered.
class SamplePopup {
public:
    static constexpr const char* NAME = "SamplePopup";
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/SamplePopup";
    static constexpr int SORT_ORDER = 20;  // over the HUD, under the loading screen

    // Once per process; later calls do nothing.
    static void Register();
};

}  // namespace TavrelGame::GameShuvel
