/*
 * Passes a coin to the scene's SilverCoinChance; a null coin or a scene without one does nothing.
 */
#include "game/machine/SilverCoinChance.h"

#include "game/framework/Finder.h"

namespace TavrelGame::GameShuvel {

void SilverCoinChance::Offer(Coin* coin) {
    if (!coin) return;
    if (SilverCoinChance* chance = Finder::FindObjectInCached<SilverCoinChance>())
        chance->TryToTurnNewCoinToSilverCoin(coin);
}

}  // namespace TavrelGame::GameShuvel
