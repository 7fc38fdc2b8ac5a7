/*
 * Turns two automation commands into calls on the HUD's panels and on the main window, and reports
 * both in a state section. Each command reads its name through NameArg and looks up the HUD or the
 * window manager again, so no pointer is kept between calls. A malformed request or unknown name
 * throws AutomationError, while a known name whose object is absent still answers ok, with null in
 * its place.
 */
#include "game/content/PanelCommands.h"

#include <string>
#include <utility>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/framework/Finder.h"
#include "game/framework/KindName.h"
#include "game/framework/PanelState.h"
#include "game/hud/MainHud.h"
#include "game/hud/MainWindow.h"
#include "game/hud/UIBasePanel.h"
#include "game/hud/UIPrizePanel.h"
#include "game/ui/WindowManager.h"

namespace TavrelGame::GameShuvel {

namespace {

using Json = nlohmann::json;
using UIPanel::MainWindow;
using UIPanel::UIBasePanel;

const char* TabName(MainWindow::PanelType type) {
    switch (type) {
        case MainWindow::PanelType::Treasure:
            return "Treasure";
        case MainWindow::PanelType::Prize:
            return "Prize";
        case MainWindow::PanelType::Puzzle:
            return "Puzzle";
    }
    // Reached only by a value outside the enumerators above, so the caller still gets a valid
    // string.
    return "Treasure";
}

// The HUD's panels by the names the protocol uses.
std::pair<const char*, UIBasePanel*> Panels(const MainHud* hud, size_t i) {
    // The name comes back even when the HUD or the panel is null, which lets State list every
    // panel. Index 2 falls to the default case, so PANEL_COUNT must grow together with the cases.
    switch (i) {
        case 0:
            return {"Prize", hud ? hud->m_prizePanel.Get() : nullptr};
        case 1:
            return {"CoinShop", hud ? hud->m_coinShopPanel.Get() : nullptr};
        default:
            return {"GemShop", hud ? hud->m_gemShopPanel.Get() : nullptr};
    }
}
constexpr size_t PANEL_COUNT = 3;

// The returned reference points into the command's JSON, so it is valid only as long as that
// object.
const std::string& NameArg(const Json& c, bool& show) {
    show = c.contains("show");
    // Equal flags mean both keys or neither: with only "hide", show is false and contains("hide")
    // is true, so the check passes. It also guarantees that the key read next exists, which the
    // const operator[] requires.
    if (show == c.contains("hide")) throw engine::AutomationError("give one of \"show\" and \"hide\"");
    const Json& arg = c[show ? "show" : "hide"];
    if (!arg.is_string()) throw engine::AutomationError("the name must be a string");
    return arg.get_ref<const std::string&>();
}

Json RunPanel(const Json& c) {
    bool show = false;
    const std::string& name = NameArg(c, show);
    MainHud* hud = Finder::FindObjectInCached<MainHud>();
    for (size_t i = 0; i < PANEL_COUNT; ++i) {
        auto [panelName, panel] = Panels(hud, i);
        if (name != panelName) continue;
        if (!panel) return {{"ok", true}, {"panel", nullptr}};
        // The prize panel opens through the HUD rather than by its own Show. The HUD can't be null
        // here, since a non-null panel was read from it.
        if (show && i == 0)
            hud->ShowPrizePanel();
        else if (show)
            panel->Show();
        else
            panel->OnBackClick();
        // The state is read after the call, so it is the one the show or back click has just left.
        return {{"ok", true},
                {"panel", {{"name", panelName}, {"state", PanelStateName(panel->m_panelState())}}}};
    }
    throw engine::AutomationError("no panel \"" + name + "\": Prize, CoinShop or GemShop");
}

// Searches from the back of the list, where the front window sits, and passes over windows of
// other types.
MainWindow* FrontWindow(const UI::WindowManager* manager) {
    for (auto it = manager->m_windows.rbegin(); it != manager->m_windows.rend(); ++it)
        if (auto* window = dynamic_cast<MainWindow*>(it->Get())) return window;
    return nullptr;
}

Json DescribeWindow(const MainWindow* window) {
    if (!window) return nullptr;
    return {{"name", window->GetNode()->GetName()}, {"tab", TabName(window->m_curPanelType)}};
}

Json RunWindow(const Json& c) {
    bool show = false;
    const std::string& name = NameArg(c, show);
    if (name != KindName<MainWindow>())
        throw engine::AutomationError("no window \"" + name + "\": MainWindow");
    UI::WindowManager* manager = Finder::FindObjectInCached<UI::WindowManager>();
    if (!manager) return {{"ok", true}, {"window", nullptr}};
    MainWindow* window = show ? manager->ShowWindow<MainWindow>() : FrontWindow(manager);
    // Described before the back click, so the answer gives the window as it was and doesn't touch
    // it after closing.
    Json described = DescribeWindow(window);
    if (!show && window) window->OnBackBtnClick();
    return {{"ok", true}, {"window", described}};
}

}  // namespace

void PanelCommands::Register(engine::AutomationServer& server) {
    server.SetCommand("panel", &RunPanel);
    server.SetCommand("window", &RunWindow);
    engine::AutomationServer::SetStateSection(STATE_SECTION, &State);
}

void PanelCommands::Unregister() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

Json PanelCommands::State() {
    const MainHud* hud = Finder::FindObjectInCached<MainHud>();
    Json state = Json::object();
    for (size_t i = 0; i < PANEL_COUNT; ++i) {
        auto [name, panel] = Panels(hud, i);
        state[name] = panel ? Json(PanelStateName(panel->m_panelState())) : Json(nullptr);
    }
    Json windows = Json::array();
    if (const UI::WindowManager* manager = Finder::FindObjectInCached<UI::WindowManager>())
        for (const auto& ref : manager->m_windows)
            if (const auto* window = dynamic_cast<const MainWindow*>(ref.Get()))
                windows.push_back(DescribeWindow(window));
    state["windows"] = windows;
    return state;
}

}  // namespace TavrelGame::GameShuvel
