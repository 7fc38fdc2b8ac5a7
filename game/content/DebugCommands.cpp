/*
 * Gathers what the development tools show at the moment of the call into one JSON object for the
 * automation server. The tools are looked up anew each time and may be absent, so every key is
 * written with a fallback and a reader can count on finding it.
 */
#include "game/content/DebugCommands.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/gui/Text.h"
#include "game/debug/BuildDebugDB.h"
#include "game/debug/Fps.h"
#include "game/debug/GameDebugPanel.h"
#include "game/debug/TuneWindow.h"
#include "game/framework/Finder.h"

namespace TavrelGame::GameShuvel {

nlohmann::json DebugCommands::State() {
    using namespace DebugBuild;
    nlohmann::json s = nlohmann::json::object();
    s["flag"] = BuildDebugDB::Instance().m_isDebug;
    // Found only while shown: a build without the tools hides it for good.
    GameDebugPanel* debug = Finder::FindObjectInCached<GameDebugPanel>();
    engine::Node* panel = debug ? debug->_panel.Get() : nullptr;
    s["tab"] = debug != nullptr;
    // A panel that is switched on under a hidden parent counts as not shown.
    s["panel"] = panel && panel->ActiveInHierarchy();
    engine::Text* report = debug ? debug->_text.Get() : nullptr;
    s["report"] = report ? report->GetText() : "";
    TuneWindow* window = TuneWindow::Instance();
    // When this is true the window exists, which the frame rate lookup below relies on.
    const bool open = window && window->GetNode()->ActiveInHierarchy();
    s["tuneWindow"] = open;
    Fps* fps = open ? window->GetNode()->GetComponentInChildren<Fps>() : nullptr;
    // A rate of 0 becomes null, so that it is not read as a measured value.
    s["fps"] = fps && fps->m_fps() > 0 ? nlohmann::json(fps->m_fps()) : nlohmann::json(nullptr);
    return s;
}

void DebugCommands::Register() {
    engine::AutomationServer::SetStateSection(STATE_SECTION, &State);
}

void DebugCommands::Unregister() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

}  // namespace TavrelGame::GameShuvel
