#pragma once

namespace engine {
class Camera;
}

namespace TavrelGame::GameShuvel {

class MainHud;

// The screens over the table besides the HUD: the prize panel on the panels'
// canvas with its sell and info popups, and the settings popup with the page
// that tells how the game works.
class GameScreens {
public:
    // Builds them all as roots of the scene being built and hands the HUD its panels and the table's camera.
    static void Build(MainHud* hud, engine::Camera* tableCamera);
};

}  // namespace TavrelGame::GameShuvel
