#pragma once

namespace TavrelGame::GameShuvel::Shop {

// The trades the game makes for gems: each costs PRICE and needs that many in the wallet.
class GemTrade {
public:
    static constexpr int PRICE = 6;

    // Takes the price when the wallet holds it; false (nothing taken) otherwise.
    static bool Pay();
    // The wall rises for the stay time the abilities give.
    static void OpenWall();
};

}  // namespace TavrelGame::GameShuvel::Shop
