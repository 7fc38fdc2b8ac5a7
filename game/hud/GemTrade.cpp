/*
 * Takes the fixed gem price and opens the wall as two separate steps, so a caller must see Pay
 * return true before it hands anything over.
 */
#include "game/hud/GemTrade.h"

#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/Finder.h"
#include "game/machine/Wall.h"

namespace TavrelGame::GameShuvel::Shop {

bool GemTrade::Pay() {
    Player* player = Player::Instance();
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    // A wallet of exactly 6 passes and ends at 0.
    if (!inventory || inventory->GetVirtualItem(VirtualItemType::Gem) < PRICE) return false;
    inventory->ChangeVirtualItem(VirtualItemType::Gem, -PRICE, InventoryItemReasonType::ShopConsume);
    return true;
}

void GemTrade::OpenWall() {
    if (Wall* wall = Finder::FindObjectInCached<Wall>()) wall->OpenWall(0);
}

}  // namespace TavrelGame::GameShuvel::Shop
