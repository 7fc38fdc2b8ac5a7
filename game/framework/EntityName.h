#pragma once

namespace TavrelGame {

// The catalogue key of an entity template. 1 to 10, 12 and 15 are board
// items; 11 and 13 to 19 are visual effects. Prize and puzzle-piece templates
// have no enumerator: they are found by their node name.
enum class EntityName : int {
    None = 0,
    GoldCoin = 1,
    GiantGoldCoin = 2,
    WallCoin = 3,
    GiftCoin = 4,
    RainCoin = 5,
    GemCoin = 6,
    ExpCoin = 7,
    SilverCoin = 8,
    SilverBurstCoin = 9,
    DrawCoin = 10,
    ParticleSplash = 11,
    RedCoin = 12,
    FocusEffect = 13,
    EarthquakeEffect = 14,
    BonusBox = 15,
    CollectEffect = 16,
    PrizeDropEffect = 17,
    PrizeCollectedEffect = 18,
    GemCoinCollectEffect = 19,
    End = 20,
};

}  // namespace TavrelGame
