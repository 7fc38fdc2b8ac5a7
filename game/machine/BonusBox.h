#pragma once
#include "game/machine/GameItem.h"

namespace TavrelGame::GameShuvel {

// A gift box dropped by rewards; it pays what its template gives.
class BonusBox : public GameItem {};

}  // namespace TavrelGame::GameShuvel
