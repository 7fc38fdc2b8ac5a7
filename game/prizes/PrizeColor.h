#pragma once

namespace TavrelGame::GameShuvel {

// A prize's colour. Random is "not chosen yet": a prize item holds it until it
// is painted; it never forms a full name or a texture offset.
enum class PrizeColor : int {
    Blue = 0,
    Purple = 1,
    Red = 2,
    Green = 3,
    Random = 4,
};

}  // namespace TavrelGame::GameShuvel
