#pragma once
#include "engine/platform/JavaBridge.h"

namespace TavrelGame::GameShuvel::Rank {

// The plugin's leaderboard service: one object obtained from the plugin's
// leaderboards class at the start of play, and two calls on it.
class LeaderboardsProxy {
public:
    LeaderboardsProxy() = delete;

    static constexpr const char* CLASS_NAME = "com.tavrel.games.leaderboards.GameLeaderboards";

    // Asks the plugin for the leaderboards object; none off the phone or on failure.
    static void Init();
    // Lets the object go (the scene that obtained it ends).
    static void Release();
    static bool HasLeaderboardObj() { return static_cast<bool>(leaderboardObj); }

    static void PushTotalLevel(int totalLevel);
    static void ShowLeaderboardsRequested();

    // The last score submitted to the object this run, -1 for none.
    static int m_lastScore() { return s_lastScore; }

private:
    // Without the object: the line "Leaderboards Proxy invoke fail ,obj is null" and nothing else.
    static bool Dispatch(const char* methodName, const engine::JavaArgs& args);

    static inline engine::JavaObject leaderboardObj;
    static inline int s_lastScore = -1;
};

}  // namespace TavrelGame::GameShuvel::Rank
