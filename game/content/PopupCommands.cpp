/*
 * Lets automation show and hide popups by name and read which ones are open. A name is tried first
 * as a popup kind, which goes through UIManager, and then as a template, of which one live
 * instance is found again or made. Register adds the command to the given server and the state
 * section to a static registry; Unregister takes back the section alone.
 */
#include "game/content/PopupCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/Templates.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using Json = nlohmann::json;
using UI::UIManager;
using UI::UIPopup;
using UI::UIPopupNameType;

// The popup must not be null; Describe handles that case before calling this.
Json Named(const UIPopup* popup) {
    return {{"kind", UI::UIPopupNameTypeName(popup->m_popupName)}, {"name", popup->GetNode()->GetName()}};
}

// A null popup becomes a JSON null, so a reply can be "ok" and still name no popup, as when a
// template that was never shown is hidden.
Json Describe(const UIPopup* popup) {
    if (!popup) return nullptr;
    Json described = Named(popup);
    described["active"] = popup->GetNode()->ActiveInHierarchy();
    return described;
}

int SortOrder(const UIPopup* popup) {
    const engine::RectTransform* rt = engine::RectTransform::Of(popup->GetNode());
    const engine::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    return canvas ? canvas->GetSortOrder() : 0;
}

// The instance of a popup template: the one made before, or a new one (which hides itself when it wakes).
UIPopup* TemplatePopup(const std::string& name, bool make) {
    // Inactive popups are searched too, since a hidden one would otherwise be missed and made
    // twice. One already waiting to be destroyed is passed over.
    for (UIPopup* popup : engine::Engine::Get().Scenes().FindObjectsOfType<UIPopup>(true))
        if (popup->GetNode()->GetName() == name && !popup->IsDestroyRequested()) return popup;
    // Hiding stops here, so it never creates a popup just to hide it.
    if (!make) return nullptr;
    engine::Node* made = engine::Templates::Instantiate(PopupCommands::TEMPLATE_FOLDER + name);
    return made ? made->GetComponent<UIPopup>() : nullptr;
}

Json Run(const Json& c) {
    const bool show = c.contains("show");
    // Equal answers mean both keys or neither, and both are refused; past this point exactly one
    // is present.
    if (show == c.contains("hide"))
        throw engine::AutomationError("give one of \"show\" and \"hide\": a popup kind or a popup template");
    const Json& arg = c[show ? "show" : "hide"];
    if (!arg.is_string()) throw engine::AutomationError("the popup must be named by a string");
    const std::string& name = arg.get_ref<const std::string&>();
    UIPopup* popup = nullptr;
    std::optional<UIPopupNameType> kind = UI::UIPopupNameTypeFromName(name);
    // Other and Count stand for no single popup, so those names fall through to the template
    // lookup.
    if (kind && *kind != UIPopupNameType::Other && *kind != UIPopupNameType::Count) {
        UIManager* manager = UIManager::Instance();
        if (manager) popup = show ? manager->ShowPopup(*kind) : manager->HidePopup(*kind);
    } else if (engine::Templates::Find(PopupCommands::TEMPLATE_FOLDER + name)) {
        popup = TemplatePopup(name, show);
        if (popup && show) {
            popup->Show(false, false);
        } else if (popup) {
            if (UIManager* manager = UIManager::Instance()) manager->HidePopup(popup);
        }
    } else {
        throw engine::AutomationError("no popup kind or popup template \"" + name + "\"");
    }
    return {{"ok", true}, {"popup", Describe(popup)}};
}

}  // namespace

void PopupCommands::Register(engine::AutomationServer& server) {
    server.SetCommand("popup", &Run);
    engine::AutomationServer::SetStateSection(STATE_SECTION, &State);
}

void PopupCommands::Unregister() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

Json PopupCommands::State() {
    // Drawn later is in front: canvases in sort order, and within one, later in the tree.
    std::vector<UIPopup*> open = engine::Engine::Get().Scenes().FindObjectsOfType<UIPopup>();
    // Sorting is stable and the list is then read backwards, so among equal orders the later one
    // comes first. A, B and C with orders 10, 20 and 10 sort to A, C, B and are reported as B, C,
    // A.
    std::stable_sort(open.begin(), open.end(),
                     [](const UIPopup* l, const UIPopup* r) { return SortOrder(l) < SortOrder(r); });
    Json shown = Json::array();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!(*it)->IsDestroyRequested()) shown.push_back(Named(*it));
    // The last entry of the stack is its front, so the walk goes from the end backwards.
    Json stack = Json::array();
    // Reading must not make the registry.
    if (UIManager::HasInstance())
        if (const UIManager* manager = UIManager::Instance())
            for (auto* node = manager->m_popupStack().Last(); node; node = node->Previous())
                stack.push_back(Named(node->Value()));
    return {{"open", shown}, {"stack", stack}};
}

}  // namespace TavrelGame::GameShuvel
