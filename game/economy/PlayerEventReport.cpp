/*
 * Passes the player's static reports on to whichever report component the finder returns, and
 * drops them when there is none.
 */
#include "game/economy/PlayerEventReport.h"

#include "game/framework/Finder.h"

namespace TavrelGame::GameShuvel {

void PlayerEventReport::ReportAdReward() {
    if (PlayerEventReport* report = Finder::FindObjectInCached<PlayerEventReport>()) report->OnAdReward();
}

void PlayerEventReport::ReportPrizeSale() {
    if (PlayerEventReport* report = Finder::FindObjectInCached<PlayerEventReport>()) report->OnPrizeSale();
}

}  // namespace TavrelGame::GameShuvel
