#pragma once

namespace engine {
class Camera;
}

namespace TavrelGame::GameShuvel {

class MainHud;

// The screens over the table besides the HUD: the prize panel on the panels'
// canvas with its sell and info popups, the settings popup with the page
// that tells how the game works, and the windows' canvas with its manager.
class GameScreens {
public:
    // Builds them all as roots of the scene being built and hands the HUD its panels and the table's camera.
    static void Build(MainHud* hud, engine::Camera* tableCamera);
    // The templates the screens make on demand (the main window), once per process.
    static void Register();
};

}  // namespace TavrelGame::GameShuvel
