#pragma once

namespace TavrelGame::GameShuvel {

// The wallet's kinds; the value is the index into PlayerData::virtualItems.
// Slot 2 exists in the array and is never used.
enum class VirtualItemType : int {
    Coin = 0,
    Gem = 1,
    Spin = 3,
    Count = 4,
};

const char* VirtualItemTypeName(VirtualItemType type);

}  // namespace TavrelGame::GameShuvel
