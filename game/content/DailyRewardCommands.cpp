/*
 * Builds the calendar's section of the automation state from two sources: the stored claims, which
 * are read whether or not a window is up, and the popup, asked for its claimable tile only while
 * it is active. Register and Unregister put State on the server and take it off under the same
 * key.
 */
#include "game/content/DailyRewardCommands.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "game/features/DailyRewardUtility.h"
#include "game/hud/UIDailyRewardPopup.h"
#include "game/storage/DateTime.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel {

namespace {
// Seconds are enough for a calendar, and read as the clock command writes them.
std::string Local(const DateTime& t) {
    // Nineteen characters hold day and time down to the second; index 10 is the gap between the
    // two.
    std::string text = t.ToString().substr(0, 19);
    if (text.size() > 10) text[10] = 'T';
    return text;
}
}  // namespace

nlohmann::json DailyRewardCommands::State() {
    nlohmann::json s = nlohmann::json::object();
    nlohmann::json claims = nlohmann::json::array();
    // A stored value that FromBinary cannot turn into a time is left out, so there may be fewer
    // claims than stored entries.
    for (int64_t packed : DailyRewardUtility::GetSignInTime())
        if (std::optional<DateTime> t = DateTime::FromBinary(packed))
            claims.push_back(Local(t->ToLocalTime()));
    s["claims"] = claims;
    s["due"] = DailyRewardUtility::HasDailyReward();
    s["nextTile"] = DailyRewardUtility::NextTile() + 1;
    s["nextGameDay"] = Local(DailyRewardUtility::NextGameDayStart());
    UI::UIManager* popups = UI::UIManager::Instance();
    UI::UIPopup* popup = popups ? popups->GetPopupByName(UI::UIPopupNameType::DailyReward) : nullptr;
    bool open = popup && popup->GetNode()->ActiveSelf();
    s["open"] = open;
    auto* calendar = popup ? popup->GetNode()->GetComponent<Popup::UIDailyRewardPopup>() : nullptr;
    // Tile 0 is a real answer, so -1 stands for "nothing to claim": below, 0 is reported as 1 and
    // -1 as null.
    int claimable = open && calendar ? calendar->ClaimableTile() : -1;
    s["claimable"] = claimable >= 0 ? nlohmann::json(claimable + 1) : nlohmann::json(nullptr);
    return s;
}

void DailyRewardCommands::Register() {
    engine::AutomationServer::SetStateSection(STATE_SECTION, &State);
}

void DailyRewardCommands::Unregister() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

}  // namespace TavrelGame::GameShuvel
