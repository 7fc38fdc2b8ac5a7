#pragma once

namespace TavrelGame::GameShuvel {

// One ability per prize kind: AbilityN belongs to Prize_N (same number).
enum class AbilityType : int {
    Ability1 = 0,
    Ability2 = 1,
    Ability3 = 2,
    Ability4 = 3,
    Ability5 = 4,
    Ability6 = 5,
    Ability7 = 6,
    Ability8 = 7,
    Ability9 = 8,
    Ability10 = 9,
};

// "Ability1" ... "Ability10"; "Ability?" for a value outside the range.
const char* AbilityTypeName(AbilityType type);

}  // namespace TavrelGame::GameShuvel
