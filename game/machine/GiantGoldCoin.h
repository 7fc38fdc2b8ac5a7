#pragma once
#include "game/machine/Coin.h"

namespace TavrelGame::GameShuvel {

// The big gold coin that comes with follow-up coins and an earthquake. Its own kind so that the
// reward and the registry can tell it apart.
class GiantGoldCoin : public Coin {};

}  // namespace TavrelGame::GameShuvel
