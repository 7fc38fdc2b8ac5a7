#pragma once
#include <string>

#include "engine/io/Json.h"
#include "game/prizes/PrizeName.h"

namespace TavrelGame::GameShuvel::Prize {

// One catalogue record per prize kind.
struct PrizeInfo {
    PrizeName m_name = PrizeName::Prize_1;
    // The identifier ("Prize_1"...): the entity catalogue's template name and
    // the first half of every full name.
    std::string m_nameStr;
    // Display name and description shown by the prize panel.
    std::string m_modelNameStr;
    std::string m_desc;
};

engine::Json ToJson(const PrizeInfo& info);
bool FromJson(const engine::Json& j, PrizeInfo& info);

}  // namespace TavrelGame::GameShuvel::Prize
