/*
 * Turns a change reason into its enumerator's name; the results are string literals, so callers
 * may keep the pointer and must not free it.
 */
#include "game/economy/InventoryItemReasonType.h"

namespace TavrelGame::GameShuvel {

const char* InventoryItemReasonTypeName(InventoryItemReasonType reason) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a reason added without a name.
    switch (reason) {
        case InventoryItemReasonType::Cheat:
            return "Cheat";
        case InventoryItemReasonType::Regeneration:
            return "Regeneration";
        case InventoryItemReasonType::DailyReward:
            return "DailyReward";
        case InventoryItemReasonType::AD:
            return "AD";
        case InventoryItemReasonType::Draw:
            return "Draw";
        case InventoryItemReasonType::Collected:
            return "Collected";
        case InventoryItemReasonType::PlayerDrop:
            return "PlayerDrop";
        case InventoryItemReasonType::ShopConsume:
            return "ShopConsume";
        case InventoryItemReasonType::BuyFromShop:
            return "BuyFromShop";
        case InventoryItemReasonType::SellItem:
            return "SellItem";
    }
    // Reached by a number cast to the enum that matches no enumerator, such as 10.
    return "Unknown";
}

}  // namespace TavrelGame::GameShuvel
