/*
 * Ties the leaderboard object to this component's life: Start fetches it through
 * LeaderboardsProxy, OnDestroy lets it go, and the public calls pass requests on to it.
 */
#include "game/platform/GameRankManger.h"

#include "engine/automation/AutomationServer.h"
#include "game/platform/LeaderboardsProxy.h"

namespace TavrelGame::GameShuvel::Rank {

void GameRankManger::Awake() {
    s_instance = this;
    engine::AutomationServer::SetStateSection(STATE_SECTION, []() -> engine::AutomationServer::Json {
        int score = LeaderboardsProxy::m_lastScore();
        // The proxy's -1 for no score becomes null here.
        return {{"present", LeaderboardsProxy::HasLeaderboardObj()},
                {"lastScore", score >= 0 ? engine::AutomationServer::Json(score) : nullptr}};
    });
}

void GameRankManger::Start() {
    LeaderboardsProxy::Init();
}

void GameRankManger::OnDestroy() {
    // An instance already replaced by a later Awake stops here, or it would release the object the
    // newer one uses.
    if (s_instance.Get() != this) return;
    s_instance = nullptr;
    LeaderboardsProxy::Release();
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

void GameRankManger::ShowLeaderboard() {
    LeaderboardsProxy::ShowLeaderboardsRequested();
}

void GameRankManger::UploadCoinToLeaderboard(int coin) {
    if (coin > 0) LeaderboardsProxy::PushTotalLevel(coin);
}

}  // namespace TavrelGame::GameShuvel::Rank
