#pragma once

namespace engine {
class Light;
}

namespace TavrelGame::GameShuvel {

// The development tools over the table: the debug report with its cheat
// buttons behind a "DEBUG" tab, and the tuning window that the HUD's tuning
// button opens (the sun, the ambient light, anti-aliasing, the testers'
// daily-calendar switch and the frame rate). Built into every build; only
// one with the development tools shows them.
class DebugPanelScreen {
public:
    static constexpr int SORT_ORDER = 12;  // over the HUD, under the panels, windows and popups
    static constexpr const char* CANVAS_NAME = "DebugCanvas";

    // Builds them as a root of the scene being built; `sun` is the light the tuning window adjusts.
    static void Build(engine::Light* sun);
};

}  // namespace TavrelGame::GameShuvel
