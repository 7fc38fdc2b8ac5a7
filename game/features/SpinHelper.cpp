#include "game/features/SpinHelper.h"

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/effects/ItemDropQueue.h"
#include "game/framework/Finder.h"
#include "game/machine/ExpCoinBuildInfo.h"

namespace TavrelGame::GameShuvel::Spin {

std::vector<RewardData> SpinHelper::s_spinDataList;
std::vector<RewardData> SpinHelper::s_lastPaid;

namespace {

Inventory* TheInventory() {
    Player* player = Player::Instance();
    return player ? player->GetInventory() : nullptr;
}

std::shared_ptr<EntityBuildInfo> CoinBuildInfo(const RewardObject& object) {
    std::shared_ptr<EntityBuildInfo> info;
    if (object.m_coinType == EntityName::ExpCoin) {
        auto exp = std::make_shared<ExpCoinBuildInfo>();
        exp->expType = object.m_expType;
        info = exp;
    } else {
        info = std::make_shared<EntityBuildInfo>();
    }
    info->prefabName = object.m_coinType;
    return info;
}

// A win as the table receives it: coins and boxes land in the output region, in front of the
// pusher, so the player sees them fall; a prize lands behind it, where it waits its turn.
void Grant(const RewardObject& object, int amount, bool output) {
    ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>();
    switch (object.m_rewardType) {
        case RewardType::Coin:
            if (!drops) break;
            for (int i = 0; i < amount; ++i) {
                if (object.m_coinType == EntityName::GiantGoldCoin)
                    drops->DropGiantGoldCoin();
                else
                    drops->DropNormalCoin(CoinBuildInfo(object), output, false);
            }
            break;
        case RewardType::Prize:
            if (drops) drops->DropRandomPrize(output, false);
            break;
        case RewardType::BonusBox:
            if (drops) drops->DropBonusBox();
            break;
        case RewardType::AddGem:
            if (Inventory* inventory = TheInventory())
                inventory->ChangeVirtualItem(VirtualItemType::Gem, amount,
                                             InventoryItemReasonType::Collected);
            break;
        default:
            break;
    }
}

}  // namespace

void SpinHelper::StoreSpinResult(const RewardData& data) {
    switch (data.m_object.m_rewardType) {
        case RewardType::SpinOneMore:
            if (Inventory* inventory = TheInventory())
                inventory->ChangeVirtualItem(VirtualItemType::Spin, data.m_numOfReward,
                                             InventoryItemReasonType::Draw);
            break;
        case RewardType::ThankYou:
            break;
        default:
            s_spinDataList.push_back(data);
            break;
    }
}

void SpinHelper::RewardAllStoredSpinData() {
    // Taken first: a grant that reopened the machine must not see, or add to, this list.
    std::vector<RewardData> won;
    won.swap(s_spinDataList);
    for (const RewardData& data : won)
        Grant(data.m_object, std::max(1, data.m_numOfReward),
              data.m_object.m_rewardType != RewardType::Prize);
    s_lastPaid = std::move(won);
}

}  // namespace TavrelGame::GameShuvel::Spin
