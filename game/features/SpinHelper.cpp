#include "game/features/SpinHelper.h"

#include <algorithm>

#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/effects/RewardManager.h"

namespace TavrelGame::GameShuvel::Spin {

std::vector<RewardData> SpinHelper::s_spinDataList;
std::vector<RewardData> SpinHelper::s_lastPaid;

void SpinHelper::StoreSpinResult(const RewardData& data) {
    switch (data.m_object.m_rewardType) {
        case RewardType::SpinOneMore: {
            Player* player = Player::Instance();
            if (Inventory* inventory = player ? player->GetInventory() : nullptr)
                inventory->ChangeVirtualItem(VirtualItemType::Spin, data.m_numOfReward,
                                             InventoryItemReasonType::Draw);
            break;
        }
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
    // Coins and boxes fall into the output region, in front of the pusher, where the player sees
    // them land; a prize lands behind it.
    if (RewardManager* rewards = RewardManager::Instance())
        for (const RewardData& data : won)
            rewards->DoReward(data.m_object, std::max(1, data.m_numOfReward), false,
                              data.m_object.m_rewardType != RewardType::Prize, false);
    s_lastPaid = std::move(won);
}

}  // namespace TavrelGame::GameShuvel::Spin
