package com.tavrel.main.lib;

import com.tavrel.testplugin.Plugin;

// The analytics class: every report is recorded.
public class GameDataAnalytics {
    private static final String NAME = "com.tavrel.main.lib.GameDataAnalytics";

    public GameDataAnalytics() {}

    public static void OnUserEvent(String eventId) { Plugin.call(NAME, "OnUserEvent", eventId); }
    public static void EntryLevel(String levelKey) { Plugin.call(NAME, "EntryLevel", levelKey); }
    public static void PassLevel(String levelKey) { Plugin.call(NAME, "PassLevel", levelKey); }
    public static void FailLevel(String levelKey) { Plugin.call(NAME, "FailLevel", levelKey); }
    public static void SetPlayerLevel(int level) { Plugin.call(NAME, "SetPlayerLevel", level); }
}
