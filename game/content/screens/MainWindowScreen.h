#pragma once

namespace TavrelGame::UI {
class WindowManager;
}

namespace TavrelGame::GameShuvel {

// The main window, a template made on demand by the window manager from
// "Prefabs/Windows/MainWindow": the player's collection on three tabs, the
// treasure (the wallet and the records), the prize sets and the puzzle. The
// window manager and the canvas it shows windows on are built with the
// machine scene.
class MainWindowScreen {
public:
    static constexpr const char* CANVAS_NAME = "WindowCanvas";
    static constexpr int SORT_ORDER = 16;  // over the panels, under the popups

    // Registers the template, once per process.
    static void Register();
    // The windows' canvas and its manager, as a root of the scene being built.
    static UI::WindowManager* BuildManager();
};

}  // namespace TavrelGame::GameShuvel
