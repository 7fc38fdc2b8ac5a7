/*
 * Finds a type's name by using its number as an index, so the names must stand in the order of the
 * enum.
 */
#include "game/machine/GameItemUtil.h"

#include <array>

namespace TavrelGame::GameShuvel {

std::string_view GameItemUtil::ItemTypeName(GameItemType type) {
    // A type added without a name here still compiles and gets an empty one.
    static constexpr std::array<std::string_view, ItemTypeCount()> NAMES = {
        "GoldCoin",   "GiantGoldCoin",   "WallCoin", "GiftCoin", "RainCoin", "GemCoin",  "ExpCoin",
        "SilverCoin", "SilverBurstCoin", "DrawCoin", "RedCoin",  "Prize",    "BonusBox", "Puzzle",
    };
    int i = static_cast<int>(type);
    return i >= 0 && i < ItemTypeCount() ? NAMES[static_cast<size_t>(i)] : std::string_view();
}

}  // namespace TavrelGame::GameShuvel
