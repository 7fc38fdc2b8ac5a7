/*
 * Turns an ability value into its name by using the value as a table index, so the names must stay
 * in enum order.
 */
#include "game/economy/AbilityType.h"

namespace TavrelGame::GameShuvel {

const char* AbilityTypeName(AbilityType type) {
    static const char* const NAMES[] = {"Ability1", "Ability2", "Ability3", "Ability4", "Ability5",
                                        "Ability6", "Ability7", "Ability8", "Ability9", "Ability10"};
    int i = static_cast<int>(type);
    return i >= 0 && i < 10 ? NAMES[i] : "Ability?";
}

}  // namespace TavrelGame::GameShuvel
