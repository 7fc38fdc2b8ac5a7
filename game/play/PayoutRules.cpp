/*
 * Turns one collected item into what the player gets for it. An item without a reward only feeds
 * the blast and a counter; a rewarded one pays coins and experience, then a prize, then the
 * special effect of its type, and is entered in the statistics last. No state is kept between
 * calls: results land in the player, the inventory and the scene objects looked up on the way.
 * Where the player, the inventory or the machine is missing, the parts that need it are left out.
 */
#include "game/play/PayoutRules.h"

#include "engine/core/Node.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/effects/Blast.h"
#include "game/effects/ExtraReward.h"
#include "game/effects/ItemDropQueue.h"
#include "game/framework/Finder.h"
#include "game/hud/MainHud.h"
#include "game/machine/GameItem.h"
#include "game/machine/Machine.h"
#include "game/machine/PrizeItem.h"
#include "game/machine/Wall.h"

namespace TavrelGame::GameShuvel {

void PayoutRules::Pay(GameItem* gameItem, Machine* machine) {
    if (!gameItem) return;
    Player* player = Player::Instance();
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    // The return ends the payout here, so an item without a reward gives no coins or experience
    // and does not reach the statistics at the end.
    if (!gameItem->m_isCollectedWithReward()) {
        if (Blast* blast = Finder::FindObjectInCached<Blast>()) blast->IncreaseBlast(gameItem);
        if (player && player->m_playerData()) ++player->m_playerData()->gameItemInWaterCount;
        return;
    }
    if (inventory)
        inventory->ChangeVirtualItem(VirtualItemType::Coin, gameItem->GetRewardCoin(),
                                     InventoryItemReasonType::Collected);
    if (player) {
        AbilityManager* abilities = player->m_playerAbility();
        // The ability's bonus is added once per item: a reward of 5 with an extra of 2 gives 7. No
        // ability manager counts as 0.
        player->AddExp(gameItem->GetRewardExp() + (abilities ? abilities->GetExtraXp() : 0));
    }
    if (gameItem->m_itemGroup() == GameItemGroup::Prize) {
        // The full name exists only on PrizeItem, hence the cast. An item of the Prize group that
        // is not a PrizeItem still keeps its coins and experience from above.
        if (auto* prize = dynamic_cast<PrizeItem*>(gameItem); prize && inventory)
            inventory->ChangeItem(prize->GetPrizeFullName(), 1, InventoryItemReasonType::Collected);
    }
    // These effects come on top of the coins and experience already paid: a GemCoin gives its own
    // coin reward and one gem.
    switch (gameItem->m_itemType()) {
        case GameItemType::GiantGoldCoin:
            if (ExtraReward* extra = Finder::FindObjectInCached<ExtraReward>()) extra->DoExtraGift();
            break;
        case GameItemType::WallCoin:
            if (machine)
                if (Wall* wall = machine->GetNode()->GetComponentInChildren<Wall>(true)) wall->OpenWall(0);
            break;
        case GameItemType::GiftCoin:
            if (ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>()) drops->DropGiftCoin();
            break;
        case GameItemType::RainCoin:
            if (ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>())
                drops->ShowCoinShowerEffect();
            break;
        case GameItemType::SilverBurstCoin:
            if (ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>())
                drops->ShowSilverBurstEffect();
            break;
        case GameItemType::GemCoin:
            if (inventory)
                inventory->ChangeVirtualItem(VirtualItemType::Gem, 1, InventoryItemReasonType::Collected);
            break;
        case GameItemType::DrawCoin:
            // The three spins are booked before the wheel may open, so they stay in the inventory
            // when something in front keeps it closed.
            if (inventory)
                inventory->ChangeVirtualItem(VirtualItemType::Spin, 3, InventoryItemReasonType::Collected);
            // The wheel opens by itself only over a clear table: never over a popup or a panel.
            if (!MainHud::HasAnyUIInFront())
                if (MainHud* hud = Finder::FindObjectInCached<MainHud>()) hud->StartSpin();
            break;
        case GameItemType::RedCoin:
            if (ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>())
                drops->DropGiantGoldCoin();
            break;
        default:
            break;
    }
    // Reached by types with no effect of their own too, since the default case only leaves the
    // switch.
    if (player) player->StatisticCollectedGameItem(gameItem->m_itemGroup());
}

}  // namespace TavrelGame::GameShuvel
