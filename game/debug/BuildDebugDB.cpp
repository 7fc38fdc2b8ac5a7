/*
 * Loads the flag from a JSON asset on first use and keeps it in one static that later calls share.
 */
#include "game/debug/BuildDebugDB.h"

#include "engine/io/Resources.h"

namespace TavrelGame::GameShuvel::DebugBuild {

std::shared_ptr<const BuildDebugDB> BuildDebugDB::s_instance;

bool FromJson(const engine::Json& j, BuildDebugDB& db) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_isDebug", db.m_isDebug);
    return true;
}

const char* BuildDebugDB::ResourcePath() {
#ifdef COINPUSHER_BUILD_DEBUG_DB
    return COINPUSHER_BUILD_DEBUG_DB;
#else
    return RELEASE_PATH;
#endif
}

const BuildDebugDB& BuildDebugDB::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::LoadAsset<BuildDebugDB>(ResourcePath());
        // The default is kept too, so a failed load is not tried again until SetInstance(nullptr).
        if (!s_instance) s_instance = std::make_shared<const BuildDebugDB>();
    }
    // Don't hold the reference across SetInstance, which lets go of this object.
    return *s_instance;
}

void BuildDebugDB::SetInstance(std::shared_ptr<const BuildDebugDB> db) {
    s_instance = std::move(db);
}

}  // namespace TavrelGame::GameShuvel::DebugBuild
