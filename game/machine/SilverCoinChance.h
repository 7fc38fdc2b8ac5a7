#pragma once
#include "engine/core/Component.h"

namespace TavrelGame::GameShuvel {

class Coin;

// The chance that a gold coin which has just landed turns silver. The extra
// reward (effects) answers it; the registry, which sees coins land, offers
// each one here without knowing who decides.
class SilverCoinChance : public engine::Component {
public:
    // Offers `coin` to the scene's chance, if there is one.
    static void Offer(Coin* coin);

    virtual void TryToTurnNewCoinToSilverCoin(Coin* coin) = 0;
};

}  // namespace TavrelGame::GameShuvel
