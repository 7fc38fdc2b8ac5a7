package com.tavrel.games.leaderboards;

import com.tavrel.testplugin.Plugin;

// The leaderboards class: its query gives an object of the class itself, on
// which the game submits its score and opens the board.
public class GameLeaderboards {
    private static final String NAME = "com.tavrel.games.leaderboards.GameLeaderboards";

    public GameLeaderboards() {}

    public static Object getLeaderboardsObj() {
        Plugin.call(NAME, "getLeaderboardsObj");
        return Plugin.flag("leaderboards", true) ? new GameLeaderboards() : null;
    }

    public void onShowLeaderboardsRequested() { Plugin.call(NAME, "onShowLeaderboardsRequested"); }

    public void updateLeaderboards(int score) { Plugin.call(NAME, "updateLeaderboards", score); }
}
