#pragma once
#include "game/machine/GameItem.h"

namespace TavrelGame::GameShuvel {

// A board item that is a coin: gold, silver or one of the special coins.
class Coin : public GameItem {
public:
    // Takes over `coin`'s place and motion: its rotation, position, scale,
    // velocity and spin (when one coin is turned into another).
    void CopyTransformAndPhysics(Coin* coin);

    // Lands as any item does; a coin that fell onto the table clinks (one of two sounds, at random).
    void OnBoard() override;
};

}  // namespace TavrelGame::GameShuvel
