#include "game/content/FreeAdCommands.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "game/features/FreeAd.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/hud/UIFreeAdPopup.h"
#include "game/platform/AdvertisementManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using Json = nlohmann::json;
using UI::UIPopupNameType;

UI::UIPopup* OpenPopup(UIPopupNameType kind) {
    UI::UIManager* popups = UI::UIManager::Instance();
    UI::UIPopup* popup = popups ? popups->GetPopupByName(kind) : nullptr;
    return popup && popup->GetNode()->ActiveSelf() ? popup : nullptr;
}

bool GameStarted() {
    const GameState* state = Finder::FindObjectInCached<GameState>();
    return state && state->m_state() > GameState::State::Initialize;
}

Json Answer(bool played, const char* reason) {
    return {{"ok", true}, {"played", played}, {"reason", reason ? Json(reason) : Json(nullptr)}};
}

Json Video(const Json& c) {
    bool close = c.contains("close") && c["close"] == true;
    std::string reward =
        c.contains("reward") && c["reward"].is_string() ? c["reward"].get<std::string>() : "coin";
    if (!close && reward != "coin" && reward != "gem")
        throw engine::AutomationError("\"reward\" must be \"coin\" or \"gem\"");
    UI::UIManager* popups = UI::UIManager::Instance();
    if (!popups || !GameStarted() || !FreeAd::Instance()) return Answer(false, "not running");
    if (close) {
        for (UIPopupNameType kind : {UIPopupNameType::FreeCoin, UIPopupNameType::FreeGem})
            if (OpenPopup(kind)) popups->HidePopup(kind);
        return Answer(false, nullptr);
    }
    bool gem = reward == "gem";
    if ((gem ? FreeAd::GemTimeLeft() : FreeAd::CoinTimeLeft()) > 0) return Answer(false, "cooling down");
    UIPopupNameType kind = gem ? UIPopupNameType::FreeGem : UIPopupNameType::FreeCoin;
    UI::UIPopup* popup = OpenPopup(kind);
    if (!popup) popup = popups->ShowPopup(kind);
    auto* freeAd = popup ? popup->GetNode()->GetComponent<Popup::UIFreeAdPopup>() : nullptr;
    engine::Button* collect = freeAd ? freeAd->m_buttonCollect.Get() : nullptr;
    if (!collect || !collect->IsInteractable()) {
        popups->HidePopup(kind, true);
        return Answer(false, "no video");
    }
    collect->GetNode()->SendMessage("AutomationClick");
    return Answer(true, nullptr);
}

}  // namespace

Json FreeAdCommands::State() {
    auto* ads = Advertisement::AdvertisementManager::Instance();
    const FreeAd* freeAd = FreeAd::Instance();
    Json open = nullptr;
    if (OpenPopup(UIPopupNameType::FreeCoin)) open = "coin";
    if (OpenPopup(UIPopupNameType::FreeGem)) open = "gem";
    return {{"coin", FreeAd::CoinTimeLeft()},
            {"gem", FreeAd::GemTimeLeft()},
            {"videoAvailable", ads && ads->IsVideoAdAvailable()},
            {"counting", freeAd && freeAd->IsCounting()},
            {"open", open}};
}

void FreeAdCommands::Register(engine::AutomationServer& server) {
    server.SetCommand("video", &Video);
    engine::AutomationServer::SetStateSection(STATE_SECTION, &State);
}

void FreeAdCommands::Unregister() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

}  // namespace TavrelGame::GameShuvel
