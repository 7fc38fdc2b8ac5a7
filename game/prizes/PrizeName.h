#pragma once
#include <optional>
#include <string_view>

namespace TavrelGame::GameShuvel {

// The ten prize kinds. Prize_N belongs to AbilityN (same number).
enum class PrizeName : int {
    Prize_1 = 0,
    Prize_2 = 1,
    Prize_3 = 2,
    Prize_4 = 3,
    Prize_5 = 4,
    Prize_6 = 5,
    Prize_7 = 6,
    Prize_8 = 7,
    Prize_9 = 8,
    Prize_10 = 9,
};

// The enumerator's own name, "Prize_1" ... "Prize_10"; empty outside the range.
std::string_view PrizeNameEnumName(PrizeName name);
// Reads an enumerator name, ignoring letter case ("prize_2" is Prize_2); none when it names no prize.
std::optional<PrizeName> ParsePrizeName(std::string_view text);

}  // namespace TavrelGame::GameShuvel
