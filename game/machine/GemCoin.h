#pragma once
#include "game/machine/Coin.h"

namespace TavrelGame::GameShuvel {

// A coin that pays a gem on top of its reward. Its own kind so that the
// reward and the registry can tell it apart.
class GemCoin : public Coin {};

}  // namespace TavrelGame::GameShuvel
