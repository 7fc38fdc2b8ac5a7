#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class AutomationServer;
}

namespace TavrelGame::GameShuvel {

// The automation protocol's view of the full-screen panels and windows:
//   {"cmd":"panel","show":NAME} opens a panel as the HUD's button does (the
//   HUD slides away), {"cmd":"panel","hide":NAME} closes it as its back button
//   does; NAME is "Prize", "CoinShop" or "GemShop";
//   {"cmd":"window","show":"MainWindow"} makes and shows the main window,
//   {"cmd":"window","hide":"MainWindow"} closes the front one as its back
//   button does;
//   the "panels" section of "state": each panel's state ("Closed",
//   "Openning", "Openned", "Closing"; null when the HUD has no such panel),
//   and "windows", the open windows, front last, each with its tab.
class PanelCommands {
public:
    static constexpr const char* STATE_SECTION = "panels";

    static void Register(engine::AutomationServer& server);
    static void Unregister();
    static nlohmann::json State();
};

}  // namespace TavrelGame::GameShuvel
