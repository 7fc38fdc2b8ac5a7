#pragma once
#include <string_view>

#include "game/framework/GameItemType.h"

namespace TavrelGame::GameShuvel {

class GameItemUtil {
public:
    // The number of item types, Count excluded: the size of the registry's per-type lists.
    static constexpr int ItemTypeCount() { return static_cast<int>(GameItemType::Count); }
    // The enumerator's own name ("GoldCoin"); empty outside GoldCoin to Puzzle.
    static std::string_view ItemTypeName(GameItemType type);
};

}  // namespace TavrelGame::GameShuvel
