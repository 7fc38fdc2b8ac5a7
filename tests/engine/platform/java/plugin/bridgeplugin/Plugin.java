package bridgeplugin;

import bridgetest.UiActivity;

// A plugin class that only the activity's class loader sees, as on the phone.
public class Plugin {
    public static boolean isReady() { return true; }

    public static void show(int order) { UiActivity.record("show(" + order + ")"); }

    public static Object getBoard() { return new Board(); }

    public static class Board {
        public void submit(int score) { UiActivity.record("submit(" + score + ")"); }
    }
}
