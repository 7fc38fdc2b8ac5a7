#pragma once

namespace TavrelGame::GameShuvel {

// Why a count changed; passed on with the change events.
enum class InventoryItemReasonType : int {
    Cheat = 0,
    Regeneration = 1,
    DailyReward = 2,
    AD = 3,
    Draw = 4,
    Collected = 5,
    PlayerDrop = 6,
    ShopConsume = 7,
    BuyFromShop = 8,
    SellItem = 9,
};

const char* InventoryItemReasonTypeName(InventoryItemReasonType reason);

}  // namespace TavrelGame::GameShuvel
