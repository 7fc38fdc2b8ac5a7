#pragma once
#include <memory>

#include "engine/io/Json.h"
#include "game/economy/PlayerData.h"

namespace TavrelGame::GameShuvel {

// The authored record of a new player ("DB/PlayerDef").
class PlayerDataScriptObject {
public:
    static constexpr const char* RESOURCE_PATH = "DB/PlayerDef";

    PlayerData m_data;

    // Loaded on first use and kept. A missing asset gives an all-zero record
    // with a 4-entry wallet (logged once).
    static const PlayerDataScriptObject& Default();
    // Replaces the held record (a test, a tuning tool); null forgets it so the next use loads the asset.
    static void SetDefault(std::shared_ptr<const PlayerDataScriptObject> record);

private:
    static std::shared_ptr<const PlayerDataScriptObject> s_default;
};

bool FromJson(const engine::Json& j, PlayerDataScriptObject& asset);

}  // namespace TavrelGame::GameShuvel
