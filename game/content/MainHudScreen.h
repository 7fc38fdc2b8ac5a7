#pragma once

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class MainHud;

// The play screen's overlay, built in code: the wallet pills (the shops'
// buttons) and the settings gear across the top with the recent-gain meter
// under the coins, the level badge, the experience bar and the next level's
// reward below them, the free-video buttons down the left side and the spin,
// prizes, boosts and shop buttons down the right, and the blast button and the
// coin queue along the bottom with the countdown to the next regenerated coin.
// Only the buttons take a touch; taps anywhere else reach the table.
class MainHudScreen {
public:
    static constexpr int SORT_ORDER = 10;  // over the table, under the loading screen

    // Builds the HUD's canvas as a root of the scene being built.
    static MainHud* Build();
};

}  // namespace TavrelGame::GameShuvel
