#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/ExpType.h"
#include "game/economy/RewardData.h"
#include "game/economy/RewardType.h"
#include "game/framework/EntityName.h"

namespace TavrelGame::GameShuvel::Spin {

class LuckyItem;

// One slot of the prize wheel: the range of resting angles that stop the
// wheel on it, its picture, and what the slot is drawn as, which must match
// the data entry of the same place (so a slot never shows one prize and pays
// another).
class WrapItem : public engine::Component {
public:
    // Authored, not read by the game.
    float m_offsetMax = 14;
    float m_offsetMin = 13;
    // The wheel's resting angles, in degrees, that point at this slot.
    float MaxAngle = 0;
    float MinAngle = 0;
    // The slot's picture; a slot without one reveals nothing.
    engine::Ref<LuckyItem> luckyItem;
    RewardType m_rewardType = RewardType::Coin;
    EntityName m_coinType = EntityName::GoldCoin;
    ExpType m_expType = ExpType::Invalid;
    // Authored, not read by the game.
    int mulSize = 0;

    const RewardData& m_rewardData() const { return _rewardData; }
    void SetRewardData(const RewardData& data) { _rewardData = data; }

private:
    RewardData _rewardData;
};

}  // namespace TavrelGame::GameShuvel::Spin
