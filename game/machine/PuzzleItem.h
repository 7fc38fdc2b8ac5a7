#pragma once
#include "game/machine/GameItem.h"

namespace TavrelGame::GameShuvel {

// A piece of a puzzle episode, known on the board by its node name.
class PuzzleItem : public GameItem {};

}  // namespace TavrelGame::GameShuvel
