#pragma once

namespace TavrelGame::GameShuvel {

// The screens over the table besides the HUD: the settings popup with the
// page that tells how the game works.
class GameScreens {
public:
    // Builds them all as roots of the scene being built.
    static void Build();
};

}  // namespace TavrelGame::GameShuvel
