/*
 * Keeps the reward lists in one shared object made on demand. The first Instance call copies the
 * loaded asset, or makes default lists when the load gives nothing, and later calls return that
 * same object until SetInstance swaps it. FromJson is the reading side and refuses JSON that is
 * not an object.
 */
#include "game/economy/RewardDB.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<RewardDB> RewardDB::s_instance;

bool FromJson(const engine::Json& j, RewardDB& db) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_coinAttackReward", db.m_coinAttackReward);
    engine::JsonGet(j, "m_giftReward", db.m_giftReward);
    engine::JsonGet(j, "m_levelUpReward", db.m_levelUpReward);
    engine::JsonGet(j, "m_prizeReward", db.m_prizeReward);
    return true;
}

RewardDB& RewardDB::Instance() {
    if (!s_instance) {
        // A copy of the cached asset: the bags drawn from it are this run's own.
        if (std::shared_ptr<const RewardDB> asset = engine::Resources::LoadAsset<RewardDB>(RESOURCE_PATH)) {
            s_instance = std::make_shared<RewardDB>(*asset);
        } else {
            engine::Log::Error(engine::Str("Reward lists ", RESOURCE_PATH, " are missing"));
            s_instance = std::make_shared<RewardDB>();
        }
    }
    // The reference is valid only while the object is owned, so take it again after SetInstance.
    return *s_instance;
}

void RewardDB::SetInstance(std::shared_ptr<RewardDB> db) {
    s_instance = std::move(db);
}

}  // namespace TavrelGame::GameShuvel
