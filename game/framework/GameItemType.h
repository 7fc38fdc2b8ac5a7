#pragma once

namespace TavrelGame::GameShuvel {

// The kind of a board item. The reward effects switch on it, and the item
// registry keeps one list per value.
enum class GameItemType : int {
    GoldCoin = 0,
    GiantGoldCoin = 1,
    WallCoin = 2,
    GiftCoin = 3,
    RainCoin = 4,
    GemCoin = 5,
    ExpCoin = 6,
    SilverCoin = 7,
    SilverBurstCoin = 8,
    DrawCoin = 9,
    RedCoin = 10,
    Prize = 11,
    BonusBox = 12,
    Puzzle = 13,
    Count = 14,
};

}  // namespace TavrelGame::GameShuvel
