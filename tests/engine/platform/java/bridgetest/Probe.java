package bridgetest;

// Stands in for the phone's plugin: every call leaves a line that the tests read back.
public class Probe {
    private static final CallLog calls = new CallLog();
    private static int constructed = 0;

    public Probe() {
        synchronized (calls) {
            constructed++;
        }
    }

    static void record(String call) { calls.record(call); }

    // Read by the tests through raw JNI.
    public static String takeCalls() { return calls.take(); }

    public static int constructedCount() {
        synchronized (calls) {
            return constructed;
        }
    }

    // Commands.
    public static void showBanner() { record("showBanner()"); }
    public static void showGameAd(int order) { record("showGameAd(" + order + ")"); }
    public static void OnUserEvent(String id) { record("OnUserEvent(" + id + ")"); }
    public static void mixed(boolean flag, int number, String text) {
        record("mixed(" + flag + "," + number + "," + text + ")");
    }
    public static int countedCommand(int value) {
        record("countedCommand(" + value + ")");
        return value + 1;
    }
    public static void failingCommand() { throw new IllegalStateException("command failed"); }

    // Overloads told apart by their argument types.
    public static void pick(int value) { record("pick(int " + value + ")"); }
    public static void pick(boolean value) { record("pick(boolean " + value + ")"); }
    public static void pick(String value) { record("pick(String " + value + ")"); }

    // Queries.
    public static boolean getVideoAdAvailable() { return true; }
    public static boolean isGiftboxAdsAvailabled() { return false; }
    public static boolean isEven(int value) { return value % 2 == 0; }
    public static Boolean boxedAnswer() { return Boolean.TRUE; }
    public static boolean throwingQuery() { throw new IllegalStateException("no ads today"); }
    public static int notABoolean() { return 1; }
    public static Object getLeaderboardsObj() { return new Board(); }
    public static Object noObject() { return null; }
    public void instanceOnly() {}

    public static class Board {
        public void updateLeaderboards(int score) { record("updateLeaderboards(" + score + ")"); }
        public void onShowLeaderboardsRequested() { record("onShowLeaderboardsRequested()"); }
    }
}
