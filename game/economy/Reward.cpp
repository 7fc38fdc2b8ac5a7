/*
 * Builds a reward list's shuffle bag on demand and hands out the same one until it has to be
 * rebuilt, which discards the draws left in it.
 */
#include "game/economy/Reward.h"

#include "engine/log/Log.h"
#include "game/economy/Player.h"

namespace TavrelGame::GameShuvel {

ShuffleBag<RewardData>& Reward::GetShuffleBag() {
    Player* player = Player::Instance();
    // Without a player the level is 0, so entries requiring more are left out.
    int level = player ? player->m_level() : 0;
    if (_shuffleBag && (!m_ignorePlayerLevel || level == _lastPlayerLevel)) return *_shuffleBag;
    _lastPlayerLevel = level;
    _shuffleBag = std::make_unique<ShuffleBag<RewardData>>();
    for (const RewardData& entry : m_rewardList) {
        if (entry.IsLocked() || level < entry.m_requireLevel) continue;
        // A negative or not-a-number weight gives no copies.
        unsigned weight = entry.m_weight >= 1 ? static_cast<unsigned>(entry.m_weight) : 0;
        if (weight > MAX_WEIGHT) engine::Log::Error(engine::Str("Weight too big ", entry.m_name));
        _shuffleBag->Add(entry, weight);
    }
    return *_shuffleBag;
}

// Only a non-object fails; results for single members are not checked.
bool FromJson(const engine::Json& j, Reward& reward) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_rewardList", reward.m_rewardList);
    engine::JsonGet(j, "m_ignorePlayerLevel", reward.m_ignorePlayerLevel);
    return true;
}

}  // namespace TavrelGame::GameShuvel
