#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class AutomationServer;
}

namespace TavrelGame::GameShuvel {

// The automation protocol's view of the popups:
//   {"cmd":"popup","show":NAME} and {"cmd":"popup","hide":NAME}, NAME a popup
//   kind ("DailyReward") or the name of a popup template under
//   "Prefabs/Popups/" ("SamplePopup", made on its first show);
//   the "popups" section of "state": the open popups, front first, and the
//   popup stack, front first, each as {"kind", "name"}.
class PopupCommands {
public:
    static constexpr const char* STATE_SECTION = "popups";
    static constexpr const char* TEMPLATE_FOLDER = "Prefabs/Popups/";

    static void Register(engine::AutomationServer& server);
    static void Unregister();
    static nlohmann::json State();
};

}  // namespace TavrelGame::GameShuvel
