#pragma once

namespace TavrelGame::GameShuvel {

// The family of a board item: which collect sound it plays and whether it
// goes into the inventory as a prize.
enum class GameItemGroup : int {
    Invalid = 0,
    Coin = 1,
    Puzzle = 2,
    Prize = 3,
    Misc = 4,
    End = 5,
};

}  // namespace TavrelGame::GameShuvel
