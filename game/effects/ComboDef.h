#pragma once
#include "engine/io/Json.h"

namespace TavrelGame::GameShuvel {

// The combo's authored tuning (resource "DB/ComboDef"): the window and the
// count that makes a coin attack, which the machine scene gives its combo
// manager. Without the file the manager keeps its own defaults.
struct ComboDef {
    static constexpr const char* RESOURCE_PATH = "DB/ComboDef";

    float m_comboCollectTimeThreshold = 5;
    int m_coinAttackThreshold = 4;
};

bool FromJson(const engine::Json& j, ComboDef& def);

}  // namespace TavrelGame::GameShuvel
