#pragma once

namespace TavrelGame::GameShuvel::Audio {

// The game's sound effects; each is the event of the same name ("Coin_Collide1").
// Start and End mark the range and are no sounds.
enum class SfxName {
    Start = 0,
    Coin_Collide1 = 1,  // a dropped coin lands on the table (one of the two, at random)
    Coin_Collide2 = 2,
    Splash = 3,  // an item falls off the side into the water
    CannonShoot = 4,
    Earthquake = 5,
    CoinShower = 6,
    CoinCollected = 7,   // once per collection batch with coins in it
    PrizeCollected = 8,  // once per collection batch with other items in it
    LevelUp = 9,
    WallUp = 10,
    DailyRewardCoin = 11,
    DailyRewardGem = 12,
    BuyCoin = 13,
    BuyGem = 14,
    Fall = 15,  // a giant gold coin or a prize dropped onto the table
    GemFromAd = 16,
    Sell = 17,
    Spin = 18,
    Praise1 = 19,
    Praise2 = 20,
    Praise3 = 21,
    SpinAwardPrize = 22,
    FreeVideoGetReward = 23,
    SalePrizeGetCoin = 24,
    Btn1 = 25,  // a button's click
    End = 26,
};

}  // namespace TavrelGame::GameShuvel::Audio
