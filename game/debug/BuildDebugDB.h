#pragma once
#include <memory>

#include "engine/io/Json.h"

namespace TavrelGame::GameShuvel::DebugBuild {

// Whether this build carries the development tools ("DB/BuildDebugDB"): the
// HUD's button to the tuning window shows only when it does.
class BuildDebugDB {
public:
    static constexpr const char* RESOURCE_PATH = "DB/BuildDebugDB";

    bool m_isDebug = false;

    // Loaded on first use and kept; a missing asset is a release build.
    static const BuildDebugDB& Instance();
    // Replaces the held flag (a test); null forgets it so the next use loads the asset.
    static void SetInstance(std::shared_ptr<const BuildDebugDB> db);

private:
    static std::shared_ptr<const BuildDebugDB> s_instance;
};

bool FromJson(const engine::Json& j, BuildDebugDB& db);

}  // namespace TavrelGame::GameShuvel::DebugBuild
