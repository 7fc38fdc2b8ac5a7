#pragma once

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class MainHud;

// The play screen's overlay, built in code: the wallet across the top with the
// recent-gain meter under the coins, the level badge and experience bar below
// it, and the coin queue along the bottom with the countdown to the next
// regenerated coin. Nothing on it takes a touch, so taps reach the table.
class MainHudScreen {
public:
    static constexpr int SORT_ORDER = 10;  // over the table, under the loading screen

    // Builds the HUD's canvas as a root of the scene being built.
    static MainHud* Build();
};

}  // namespace TavrelGame::GameShuvel
