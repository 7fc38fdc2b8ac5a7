/*
 * Holds the plugin's leaderboard object and sends both commands through Dispatch, which only logs
 * while there is no object.
 */
#include "game/platform/LeaderboardsProxy.h"

#include "engine/log/Log.h"
#include "game/platform/AndroidUtility.h"

namespace TavrelGame::GameShuvel::Rank {

void LeaderboardsProxy::Init() {
    leaderboardObj = AndroidUtility::CallRetStatic<engine::JavaObject>(CLASS_NAME, "getLeaderboardsObj");
    s_lastScore = -1;
}

void LeaderboardsProxy::Release() {
    leaderboardObj = engine::JavaObject();
}

bool LeaderboardsProxy::Dispatch(const char* methodName, const engine::JavaArgs& args) {
    if (!leaderboardObj) {
        engine::Log::Info("Leaderboards Proxy invoke fail ,obj is null");
        return false;
    }
    AndroidUtility::Call(leaderboardObj, methodName, args);
    return true;
}

void LeaderboardsProxy::PushTotalLevel(int totalLevel) {
    // The score is remembered once the call is handed over, not once it is confirmed:
    // AndroidUtility::Call returns nothing, so Dispatch answers true even if the Java side fails.
    if (Dispatch("updateLeaderboards", {totalLevel})) s_lastScore = totalLevel;
}

void LeaderboardsProxy::ShowLeaderboardsRequested() {
    Dispatch("onShowLeaderboardsRequested", {});
}

}  // namespace TavrelGame::GameShuvel::Rank
