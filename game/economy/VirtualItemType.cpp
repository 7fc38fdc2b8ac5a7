/*
 * Gives a wallet kind's name as a constant string; a value without an enumerator, such as 2,
 * leaves the switch and gives "Unknown".
 */
#include "game/economy/VirtualItemType.h"

namespace TavrelGame::GameShuvel {

const char* VirtualItemTypeName(VirtualItemType type) {
    switch (type) {
        case VirtualItemType::Coin:
            return "Coin";
        case VirtualItemType::Gem:
            return "Gem";
        case VirtualItemType::Spin:
            return "Spin";
        case VirtualItemType::Count:
            return "Count";
    }
    return "Unknown";
}

}  // namespace TavrelGame::GameShuvel
