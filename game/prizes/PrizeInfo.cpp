/*
 * Converts a prize record to and from a JSON object under the same four keys in both directions;
 * FromJson refuses a value that is not an object before it touches the record.
 */
#include "game/prizes/PrizeInfo.h"

namespace TavrelGame::GameShuvel::Prize {

engine::Json ToJson(const PrizeInfo& info) {
    engine::Json j = engine::Json::object();
    engine::JsonSet(j, "m_name", info.m_name);
    engine::JsonSet(j, "m_nameStr", info.m_nameStr);
    engine::JsonSet(j, "m_modelNameStr", info.m_modelNameStr);
    engine::JsonSet(j, "m_desc", info.m_desc);
    return j;
}

bool FromJson(const engine::Json& j, PrizeInfo& info) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_name", info.m_name);
    engine::JsonGet(j, "m_nameStr", info.m_nameStr);
    engine::JsonGet(j, "m_modelNameStr", info.m_modelNameStr);
    engine::JsonGet(j, "m_desc", info.m_desc);
    return true;
}

}  // namespace TavrelGame::GameShuvel::Prize
