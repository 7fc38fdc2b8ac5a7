/*
 * Reads reward entries and keeps their lock state, which lives in GameData under the entry's name
 * and not in the entry. IsLocked reads that flag and UnLocked writes it, so two entries with the
 * same name share one lock.
 */
#include "game/economy/RewardData.h"

#include "game/framework/Finder.h"
#include "game/storage/GameData.h"

namespace TavrelGame::GameShuvel {

bool RewardData::IsLocked() const {
    if (!m_canLocked || !m_defaultLocked) return false;
    GameData* data = Finder::FindObjectInCached<GameData>();
    // With no settings table to ask, a lockable entry counts as locked.
    if (!data) return true;
    std::optional<bool> stored = data->GetValue(m_name).AsBool();
    return stored.value_or(true);
}

// Const because only the settings table changes, not the entry.
void RewardData::UnLocked() const {
    if (!m_canLocked) return;
    if (GameData* data = Finder::FindObjectInCached<GameData>()) data->SetValue(m_name, false);
}

bool FromJson(const engine::Json& j, RewardData& data) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_object", data.m_object);
    engine::JsonGet(j, "m_weight", data.m_weight);
    engine::JsonGet(j, "m_requireLevel", data.m_requireLevel);
    engine::JsonGet(j, "m_defaultLocked", data.m_defaultLocked);
    engine::JsonGet(j, "m_name", data.m_name);
    engine::JsonGet(j, "m_canLocked", data.m_canLocked);
    engine::JsonGet(j, "m_numOfReward", data.m_numOfReward);
    engine::JsonGet(j, "m_dropToOutput", data.m_dropToOutput);
    return true;
}

}  // namespace TavrelGame::GameShuvel
