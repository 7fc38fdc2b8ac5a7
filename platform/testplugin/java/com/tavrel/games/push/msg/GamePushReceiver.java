package com.tavrel.games.push.msg;

import com.tavrel.testplugin.Plugin;

// Whether the app may quit by itself: recorded.
public class GamePushReceiver {
    public GamePushReceiver() {}

    public static void AllowGameQuit(boolean allow) {
        Plugin.call("com.tavrel.games.push.msg.GamePushReceiver", "AllowGameQuit", allow);
    }
}
