/*
 * Plays free videos through the popup a player would use, and reports the free-ad features as
 * JSON. Video opens or reuses the popup for the wanted reward and clicks its collect button; it
 * hands out no reward itself. State only reads, and opens no popup. Both look popups up through
 * OpenPopup, for which one that exists but is inactive counts as closed.
 */
#include "game/content/FreeAdCommands.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "game/economy/RewardData.h"
#include "game/features/FreeAd.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/hud/UIFreeAdPopup.h"
#include "game/hud/UIFreeGiftAwardProp.h"
#include "game/hud/UIFreeGiftPopup.h"
#include "game/hud/UIGiftboxAnimControler.h"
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
    // Initialize itself does not count as started, nor does a missing state object.
    return state && state->m_state() > GameState::State::Initialize;
}

// A video that cannot be played is still an "ok" answer with a reason; errors are kept for a wrong
// "reward".
Json Answer(bool played, const char* reason) {
    return {{"ok", true}, {"played", played}, {"reason", reason ? Json(reason) : Json(nullptr)}};
}

Json Video(const Json& c) {
    // Only the JSON value true closes; with false the command still asks for a video.
    bool close = c.contains("close") && c["close"] == true;
    // A missing or non-string reward falls back to "coin", while another string such as "gold" is
    // refused below.
    std::string reward =
        c.contains("reward") && c["reward"].is_string() ? c["reward"].get<std::string>() : "coin";
    if (!close && reward != "coin" && reward != "gem")
        throw engine::AutomationError("\"reward\" must be \"coin\" or \"gem\"");
    UI::UIManager* popups = UI::UIManager::Instance();
    if (!popups || !GameStarted() || !FreeAd::Instance()) return Answer(false, "not running");
    if (close) {
        // Popups that are not open are skipped, and the answer is the same when neither was.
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
    // This also covers a popup that could not be shown or has no collect button. The popup is
    // hidden even if it was open before the command.
    if (!collect || !collect->IsInteractable()) {
        popups->HidePopup(kind, true);
        return Answer(false, "no video");
    }
    collect->GetNode()->SendMessage("AutomationClick");
    // "played" tells that the click was sent, not that the video was watched to its end.
    return Answer(true, nullptr);
}

}  // namespace

Json FreeAdCommands::State() {
    auto* ads = Advertisement::AdvertisementManager::Instance();
    const FreeAd* freeAd = FreeAd::Instance();
    Json open = nullptr;
    if (OpenPopup(UIPopupNameType::FreeCoin)) open = "coin";
    // Tested last, so "gem" is reported if both popups are open.
    if (OpenPopup(UIPopupNameType::FreeGem)) open = "gem";
    // These values stand while the gift popup is closed, so the four keys are there either way.
    Json gift = {{"open", false}, {"opened", false}, {"award", nullptr}, {"boxTappable", false}};
    if (UI::UIPopup* popup = OpenPopup(UIPopupNameType::FreeGiftbox))
        if (auto* box = popup->GetNode()->GetComponent<Popup::UIFreeGiftPopup>()) {
            gift["open"] = true;
            gift["opened"] = box->IsOpened();
            const Popup::UIFreeGiftAwardProp* award = box->m_awardProp.Get();
            if (const RewardData* reward = award ? award->LastReward() : nullptr)
                gift["award"] = reward->m_name;
            const Popup::UIGiftboxAnimControler* anim = box->m_giftboxAnimCtr.Get();
            const engine::Button* tap = anim ? anim->m_giftboxBtn.Get() : nullptr;
            // An enabled button under a hidden parent cannot be tapped, so both are asked.
            gift["boxTappable"] = tap && tap->IsInteractable() && tap->GetNode()->ActiveInHierarchy();
        }
    return {{"coin", FreeAd::CoinTimeLeft()},
            {"gem", FreeAd::GemTimeLeft()},
            {"videoAvailable", ads && ads->IsVideoAdAvailable()},
            {"counting", freeAd && freeAd->IsCounting()},
            {"open", open},
            {"gift", gift}};
}

// The command goes to the given server, the state section through a static call; Unregister takes
// off only the section.
void FreeAdCommands::Register(engine::AutomationServer& server) {
    server.SetCommand("video", &Video);
    engine::AutomationServer::SetStateSection(STATE_SECTION, &State);
}

void FreeAdCommands::Unregister() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

}  // namespace TavrelGame::GameShuvel
