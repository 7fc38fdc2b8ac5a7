/*
 * Fills a reward from JSON by member name; anything but an object is refused before a field is
 * touched, so the reward keeps its values.
 */
#include "game/economy/RewardObject.h"

namespace TavrelGame::GameShuvel {

bool FromJson(const engine::Json& j, RewardObject& reward) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_rewardType", reward.m_rewardType);
    engine::JsonGet(j, "m_coinType", reward.m_coinType);
    engine::JsonGet(j, "m_expType", reward.m_expType);
    engine::JsonGet(j, "m_name", reward.m_name);
    engine::JsonGet(j, "m_icon", reward.m_icon);
    return true;
}

}  // namespace TavrelGame::GameShuvel
