#pragma once
#include <string>

#include "engine/io/Json.h"
#include "game/economy/ExpType.h"
#include "game/economy/RewardType.h"
#include "game/framework/EntityName.h"

namespace TavrelGame::GameShuvel {

// What one reward gives, as authored: a kind, for coins the coin and its
// experience kind, and the name and icon the screens show.
class RewardObject {
public:
    RewardType m_rewardType = RewardType::Coin;
    EntityName m_coinType = EntityName::GoldCoin;
    ExpType m_expType = ExpType::Invalid;
    std::string m_name;
    // A picture of the UI's sprite set.
    std::string m_icon;

    bool operator==(const RewardObject&) const = default;
};

bool FromJson(const engine::Json& j, RewardObject& reward);

}  // namespace TavrelGame::GameShuvel
