/*
 * Reads the two combo tuning values from a JSON object; anything else returns false and leaves the
 * target unchanged.
 */
#include "game/effects/ComboDef.h"

namespace TavrelGame::GameShuvel {

bool FromJson(const engine::Json& j, ComboDef& def) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_comboCollectTimeThreshold", def.m_comboCollectTimeThreshold);
    engine::JsonGet(j, "m_coinAttackThreshold", def.m_coinAttackThreshold);
    return true;
}

}  // namespace TavrelGame::GameShuvel
