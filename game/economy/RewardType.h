#pragma once

namespace TavrelGame::GameShuvel {

// What a reward gives; the reward manager turns each into drops or wallet changes.
enum class RewardType : int {
    Coin = 1,
    CoinShowerEffect = 2,
    Puzzle = 3,
    Prize = 4,
    BonusBox = 5,
    SilverBurstEffect = 6,
    CoinRegenLimit = 7,
    AddGem = 8,
    SpinOneMore = 9,
    ThankYou = 10,
    RandomGiftbox = 11,
};

}  // namespace TavrelGame::GameShuvel
