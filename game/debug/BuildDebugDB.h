#pragma once
#include <memory>

#include "engine/io/Json.h"

namespace TavrelGame::GameShuvel::DebugBuild {

// Whether this build carries the development tools: the debug panel and the
// HUD's button to the tuning window show only when it does. A Debug build
// reads "DB/Debug/BuildDebugDB" (on), every other build "DB/BuildDebugDB" (off).
class BuildDebugDB {
public:
    static constexpr const char* RELEASE_PATH = "DB/BuildDebugDB";
    static constexpr const char* DEBUG_PATH = "DB/Debug/BuildDebugDB";
    // The asset this build reads, chosen by the build type.
    static const char* ResourcePath();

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
