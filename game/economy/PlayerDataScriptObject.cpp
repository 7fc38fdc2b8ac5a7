/*
 * Supplies the record a new player starts with, read from the resources on first use and then
 * shared through one static pointer.
 */
#include "game/economy/PlayerDataScriptObject.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<const PlayerDataScriptObject> PlayerDataScriptObject::s_default;

// Fails without an m_data object; bad members inside it do not fail the asset.
bool FromJson(const engine::Json& j, PlayerDataScriptObject& asset) {
    if (!j.is_object()) return false;
    auto it = j.find("m_data");
    if (it == j.end() || !it->is_object()) return false;
    return FromJson(*it, asset.m_data);
}

const PlayerDataScriptObject& PlayerDataScriptObject::Default() {
    if (!s_default) {
        s_default = engine::Resources::LoadAsset<PlayerDataScriptObject>(RESOURCE_PATH);
        if (!s_default) {
            engine::Log::Error(
                engine::Str("Default player record ", RESOURCE_PATH, " is missing; starting from zero"));
            auto empty = std::make_shared<PlayerDataScriptObject>();
            empty->m_data.EnsureWallet();
            // Holding the substitute stops later calls from trying the load again.
            s_default = std::move(empty);
        }
    }
    return *s_default;
}

// A reference from an earlier Default call is valid only while something still holds the old
// record.
void PlayerDataScriptObject::SetDefault(std::shared_ptr<const PlayerDataScriptObject> record) {
    s_default = std::move(record);
}

}  // namespace TavrelGame::GameShuvel
