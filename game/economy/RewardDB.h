#pragma once
#include <memory>

#include "engine/io/Json.h"
#include "game/economy/Reward.h"
#include "game/economy/RewardData.h"

namespace TavrelGame::GameShuvel {

// The authored reward lists ("DB/RewardDB"): what a coin attack, a gift coin
// and a level-up give, and the occasional prize of a coin attack.
class RewardDB {
public:
    static constexpr const char* RESOURCE_PATH = "DB/RewardDB";

    Reward m_coinAttackReward;
    Reward m_giftReward;
    Reward m_levelUpReward;
    RewardData m_prizeReward;

    // Loaded on first use and kept (the bags in it keep their cycles); a missing asset gives
    // empty lists (logged once).
    static RewardDB& Instance();
    // Replaces the held lists (a test); null forgets them so the next use loads the asset.
    static void SetInstance(std::shared_ptr<RewardDB> db);

private:
    static std::shared_ptr<RewardDB> s_instance;
};

bool FromJson(const engine::Json& j, RewardDB& db);

}  // namespace TavrelGame::GameShuvel
