#pragma once
#include <nlohmann/json.hpp>

namespace TavrelGame::GameShuvel {

// The automation protocol's view of the development tools, the "debug" section
// of "state": whether the build carries them ("flag"), whether the DEBUG tab
// and the report panel are shown ("tab", "panel"), the report's text
// ("report"), whether the tuning window is open ("tuneWindow") and the frame
// rate it shows ("fps", null while it is closed or before its first count).
class DebugCommands {
public:
    static constexpr const char* STATE_SECTION = "debug";

    static void Register();
    static void Unregister();
    static nlohmann::json State();
};

}  // namespace TavrelGame::GameShuvel
