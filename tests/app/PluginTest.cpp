// The game with the test plugin in a Java VM of its own (coinpusher --plugin),
// driven through the automation protocol as a player would: a rewarded video
// watched through its popup and paid once, the start's free gift box opened,
// the interstitial of the 60th coin, a player at the
// no-ads level who sees none, leaving through the exit dialog, and the
// leaderboard's total at the start. And the game without a plugin, or with one
// that cannot run.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/JavaBridgeDesktop.h"
#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

// The path is fixed when the tests are built, so PluginRuns() still has to look whether the file
// is there when they run.
std::string PluginJar() {
#ifdef COINPUSHER_TEST_PLUGIN_JAR
    return COINPUSHER_TEST_PLUGIN_JAR;
#else
    return "";
#endif
}

// Whether the game can run the test plugin here: the jar was built, a JVM is
// there, and the build is not one the VM cannot run in (AddressSanitizer).
bool PluginRuns() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    // A static local is set on the first call only: the VM library is looked up and loaded once,
    // and later tests reuse the answer.
    static bool runs = [] {
        // With an error code, exists() reports a failed lookup as false instead of throwing, and
        // the tests are skipped.
        std::error_code ec;
        if (PluginJar().empty() || !std::filesystem::exists(PluginJar(), ec)) return false;
        // Loading the library is a stronger check than finding its file: RTLD_NOW resolves its
        // symbols at once, so one with missing dependencies fails here and not inside the game.
        // The handle stays open for the life of the test process.
        return dlopen(engine::JavaBridgeDesktop::LibJvmPath().c_str(), RTLD_NOW | RTLD_GLOBAL) != nullptr;
    }();
    return runs;
#endif
}

// The test and the plugin meet through two files beside the game's data folder: the test writes
// plugin.properties to choose how the plugin answers, and the plugin records its calls in
// calls.jsonl. Keeping them outside `data` lets a test clear the player's files separately.
class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running, so the tests need no check of their
        // own.
        if (!PluginRuns()) GTEST_SKIP() << "no Java VM or test plugin for the plugin tests";
    }
    std::string File(const std::string& name) const { return dir.Path() + "/" + name; }
    // Replaces the whole file, so a key left out of the new text is gone. The rewarded video test
    // also calls it while the game runs and expects the next answer to follow the new text.
    void Settings(const std::string& text) { std::ofstream(File("plugin.properties")) << text; }
    // The folder is made first because an output stream does not create folders. Call it before
    // the launch, so that the game finds this player when it starts.
    void PlayerRecord(const std::string& json) {
        std::filesystem::create_directories(File("data"));
        std::ofstream(File("data/PlayerDB.bin")) << json;
    }
    // A board of gold coins only: no prize or special coin collected on the way lifts the player's level.
    void GoldCoinBoard() { ASSERT_TRUE(GameProcess::WriteGoldCoinBoard(File("data"))); }
    GameProcess::Launch WithPlugin() const {
        GameProcess::Launch launch;
        launch.dataDir = File("data");
        launch.args = {"--headless", "--plugin", PluginJar()};
        // Both system properties travel in one variable; the space at the start of the second
        // string separates them. They tell the plugin where to write its calls and where to read
        // its settings.
        launch.environment.push_back(
            {"COINPUSHER_JVM_OPTIONS", "-Dcoinpusher.plugin.calls=" + File("calls.jsonl") +
                                           " -Dcoinpusher.plugin.settings=" + File("plugin.properties")});
        return launch;
    }
    static bool UntilPlayable(GameProcess& game) { return game.StepUntilPlayable() >= 0; }
    // What the plugin recorded, once the game's commands so far have run there.
    std::vector<Json> Calls(GameProcess& game) const {
        // Many calls run on the plugin's own threads. Without this wait, the file could be read
        // before the latest ones are recorded.
        game.Send(R"({"cmd":"bridge","idle":true})");
        std::vector<Json> out;
        // Read from the start each time, so the list covers the whole run and a test that wants
        // only new calls compares sizes. If there is no file yet, the loop does not run and the
        // list is empty.
        std::ifstream in(File("calls.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(Json::parse(line));
        return out;
    }
    // "method[args]@thread" of the recorded calls of one method.
    std::vector<std::string> Seen(GameProcess& game, const std::string& method) const {
        // The entries keep the file's order, so back() is the latest. FailLevel with the argument
        // "level-7" on the thread "JavaBridge UI" becomes FailLevel["level-7"]@JavaBridge UI.
        std::vector<std::string> out;
        for (const Json& c : Calls(game))
            if (c["method"] == method)
                out.push_back(method + c["args"].dump() + "@" + c["thread"].get<std::string>());
        return out;
    }
    // Taps until `count` coins have dropped, waiting for the coin queue when it refuses.
    static int DropCoins(GameProcess& game, int count) {
        int dropped = 0;
        // The limit on tries, 1180 for 59 coins, ends the loop if the game keeps refusing. The
        // result can then be below `count`, so callers compare it.
        for (int tries = 0; dropped < count && tries < count * 20; ++tries) {
            // Seven spots across the table in turn, at x 0.2, 0.3 and so on to 0.8, so the coins
            // do not all land in one place.
            Json drop = game.SendJson(Json{{"cmd", "drop"}, {"at", {0.2 + 0.6 * (tries % 7) / 6.0, 0.5}}});
            if (drop["dropped"] == true) ++dropped;
            // An empty queue needs time to refill, hence the 30 frames; after a drop, or a refusal
            // for another reason, 6 are enough before the next tap.
            game.Send(drop["reason"] == "queue empty" ? R"({"cmd":"step","frames":30})"
                                                      : R"({"cmd":"step","frames":6})");
        }
        return dropped;
    }

    testing_support::TempDir dir;
};

TEST_F(PluginTest, ARewardedVideoIsRequestedWatchedAndItsRewardGrantedOnce) {
    Settings("videoAvailable=true\nmessageDelayMs=50\n");
    GameProcess game(WithPlugin());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(UntilPlayable(game));
    int coins = game.Send(R"({"cmd":"state"})")["wallet"]["coin"].get<int>();
    // Taken before the video is asked for, so that waiting for one more message cannot be
    // satisfied by one that came earlier.
    uint64_t received = game.Send(R"({"cmd":"bridge"})")["received"].get<uint64_t>();

    Json video = game.Send(R"({"cmd":"video","reward":"coin"})");
    EXPECT_EQ(video["played"], true) << video;
    // The reward is owed but not paid: the plugin's message has not been delivered by a frame yet.
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["ads"]["pendingReward"], true);
    // Waits for the message itself, at most 30 seconds, instead of guessing how long the plugin's
    // 50 ms delay takes in practice.
    Json bridge = game.SendJson(Json{{"cmd", "bridge"}, {"messages", received + 1}, {"seconds", 30}});
    ASSERT_EQ(bridge["arrived"], true) << bridge;
    game.Send(R"({"cmd":"step","frames":1})");  // delivered at the next frame
    Json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["wallet"]["coin"], coins + 6);
    EXPECT_EQ(state["stats"]["coinFromAd"], 6);
    EXPECT_EQ(state["ads"]["pendingReward"], false);
    // The two rewards wait separately: the coin video is refused below as cooling down, while the
    // gem video is still at 0 and gets as far as asking for a video.
    EXPECT_EQ(state["freeAd"]["coin"], 300) << state["freeAd"];
    EXPECT_EQ(state["freeAd"]["gem"], 0);
    // Another 120 frames give a second payment time to show itself, and the popup time to close.
    game.Send(R"({"cmd":"step","frames":120})");
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["wallet"]["coin"], coins + 6) << "paid once";
    EXPECT_EQ(state["freeAd"]["open"], nullptr) << "the popup closed itself";
    EXPECT_EQ(state["hud"]["buttons"]["freeCoin"]["interactable"], false);
    EXPECT_EQ(game.Send(R"({"cmd":"video","reward":"coin"})")["reason"], "cooling down");

    // The request runs on the bridge's UI thread, while the answer below is sent from a thread
    // that the plugin names after the callback.
    EXPECT_EQ(Seen(game, "playVideoAds"), std::vector<std::string>{"playVideoAds[]@JavaBridge UI"});
    EXPECT_EQ(
        Seen(game, "sendMessage"),
        std::vector<std::string>{
            R"(sendMessage["AdvertisementManager","AdsVideoPlayCompletedCallback","rewarded"]@test plugin AdsVideoPlayCompletedCallback)"});
    EXPECT_EQ(Seen(game, "OnUserEvent"),
              std::vector<std::string>{R"(OnUserEvent["event_click_Ad"]@JavaBridge UI)"});

    // The gem reward is not cooling down, so the refusal must come from the plugin's new answer.
    Settings("videoAvailable=false\n");
    EXPECT_EQ(game.Send(R"({"cmd":"video","reward":"gem"})")["reason"], "no video");
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(PluginTest, TheGiftBoxOfTheStartOpensOnATapPaysOneGiftAndIsFollowedByAnAd) {
    Settings("giftboxAvailable=true\n");
    PlayerRecord(R"({"level":5,"virtualItems":[100,10,0,0]})");
    GameProcess game(WithPlugin());
    ASSERT_TRUE(game.Started());
    Json gift;
    // UntilPlayable() does not fit here, as play waits for the box. The loop looks at the state
    // every 20 frames, for at most 1200 frames, and leaves as soon as the box can be tapped.
    for (int i = 0; i < 60; ++i) {
        Json state = game.Send(R"({"cmd":"state"})");
        // The daily reward may open first and has to be closed for the start to go on. value()
        // gives false if the state has no "open" key.
        if (state["daily"].value("open", false))
            game.Send(R"({"cmd":"click","path":"DailyRewardPopup/Panel/Close"})");
        gift = state["freeAd"]["gift"];
        if (gift["boxTappable"] == true) break;
        ASSERT_NE(state["interactionEnable"], true) << "the start waits for the gift box";
        game.Send(R"({"cmd":"step","frames":20})");
    }
    ASSERT_EQ(gift["boxTappable"], true) << gift;
    // Ads may already have been requested during the start, so the test looks for exactly one more
    // than this.
    size_t ads = Seen(game, "showGameAd").size();
    EXPECT_EQ(game.Send(R"({"cmd":"click","path":"FreeGiftPopup/Panel/Stage/Giftbox"})")["ok"], true);
    game.Send(R"({"cmd":"step","frames":150})");
    Json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["freeAd"]["gift"]["opened"], true);
    EXPECT_TRUE(state["freeAd"]["gift"]["award"].is_string()) << state["freeAd"];
    EXPECT_EQ(state["freeAd"]["gift"]["open"], true) << "a tapped box waits for the get-gift button";
    EXPECT_EQ(Seen(game, "showGameAd").size(), ads + 1);
    EXPECT_EQ(game.Send(R"({"cmd":"click","path":"FreeGiftPopup/Panel/GetGift"})")["ok"], true);
    ASSERT_TRUE(UntilPlayable(game));
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["freeAd"]["gift"]["open"], false);
    // Compares the last event only, since others may have been recorded before it.
    EXPECT_EQ(Seen(game, "OnUserEvent").back(), R"(OnUserEvent["event_click_freeGiftbox"]@JavaBridge UI)");
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(PluginTest, TheSixtiethCoinRequestsAnInterstitialExceptForAPlayerAtTheNoAdsLevel) {
    struct Case {
        const char* record;
        bool banner;
        size_t interstitials;
    };
    // The same 500 coins, enough for 60 drops, and the same board: the level alone decides between
    // ads and none, and level 1 is the one without.
    const Case cases[] = {
        {R"({"level":5,"virtualItems":[500,10,0,0]})", true, 1},
        {R"({"level":1,"virtualItems":[500,10,0,0]})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Both cases share one folder. Without this, the second game would start from the first
        // one's save, and the first one's calls would be counted again. It has to come before
        // PlayerRecord(), which makes the folder anew.
        std::filesystem::remove_all(File("data"));
        std::filesystem::remove(File("calls.jsonl"));
        PlayerRecord(c.record);
        GoldCoinBoard();
        GameProcess game(WithPlugin());
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(UntilPlayable(game));
        // Stopping one short pins down the limit: after 59 coins nothing has been requested, and
        // the single drop below has to be what triggers it.
        ASSERT_EQ(DropCoins(game, 59), 59);
        EXPECT_TRUE(Seen(game, "showGameAd").empty());
        EXPECT_EQ(game.Send(R"({"cmd":"state"})")["ads"]["droppedCoins"], 59);
        ASSERT_EQ(DropCoins(game, 1), 1);
        Json ads = game.Send(R"({"cmd":"state"})")["ads"];
        // The count starts again at 0 in both cases, so it also runs for the player who is shown
        // no ad.
        EXPECT_EQ(ads["droppedCoins"], 0);
        EXPECT_EQ(ads["bannerShown"], c.banner);
        EXPECT_EQ(Seen(game, "showGameAd").size(), c.interstitials);
        EXPECT_EQ(Seen(game, "showBanner").size(), c.banner ? 1u : 0u);
        for (const std::string& seen : Seen(game, "showGameAd"))
            EXPECT_EQ(seen, "showGameAd[-1]@JavaBridge UI");
        game.CloseInput();
        EXPECT_EQ(game.Wait(), 0);
    }
}

TEST_F(PluginTest, LeavingThroughTheExitDialogIsReportedAsAFailedLevel) {
    // The plugin answers the dialog by itself, after 10 ms, as a player who chooses to leave.
    Settings("exitDialog=leave\nmessageDelayMs=10\n");
    PlayerRecord(R"({"level":7,"virtualItems":[100,10,0,0]})");
    GameProcess game(WithPlugin());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(UntilPlayable(game));
    uint64_t received = game.Send(R"({"cmd":"bridge"})")["received"].get<uint64_t>();
    game.Send(R"({"cmd":"key","name":"back"})");
    // This frame lets the game act on the key and ask for the dialog; the one after the wait
    // delivers the answer.
    game.Send(R"({"cmd":"step","frames":1})");
    Json bridge = game.SendJson(Json{{"cmd", "bridge"}, {"messages", received + 1}, {"seconds", 30}});
    ASSERT_EQ(bridge["arrived"], true) << bridge;
    game.Send(R"({"cmd":"step","frames":1})");
    // The 7 is the level in the player record above, and the same text must reach the plugin
    // below.
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["analytics"]["recent"].back(), "FailLevel(level-7)");
    EXPECT_EQ(Seen(game, "showExitDialog"), std::vector<std::string>{"showExitDialog[]@JavaBridge UI"});
    EXPECT_EQ(Seen(game, "FailLevel"), std::vector<std::string>{R"(FailLevel["level-7"]@JavaBridge UI)"});
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(PluginTest, TheLeaderboardReceivesTheCollectedCoinTotalAtTheStartOfPlay) {
    // An unusual total, so that the same 4321 in the state and in the plugin's call can only have
    // come from this record.
    PlayerRecord(R"({"level":3,"coinFromCollected":4321,"virtualItems":[100,10,0,0]})");
    GameProcess game(WithPlugin());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(UntilPlayable(game));
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["leaderboard"], (Json{{"present", true}, {"lastScore", 4321}}));
    // The thread is part of the check: the leaderboard object is fetched on the main thread, and
    // the score is sent on the UI thread.
    EXPECT_EQ(Seen(game, "getLeaderboardsObj"), std::vector<std::string>{"getLeaderboardsObj[]@main"});
    EXPECT_EQ(Seen(game, "updateLeaderboards"),
              std::vector<std::string>{"updateLeaderboards[4321]@JavaBridge UI"});
    EXPECT_EQ(Seen(game, "AllowGameQuit"), std::vector<std::string>{"AllowGameQuit[false]@main"});
    std::vector<std::string> levels = Seen(game, "SetPlayerLevel");
    ASSERT_FALSE(levels.empty());
    // One more than the level 3 of the record. The level may be reported more than once, so only
    // the first report is compared.
    EXPECT_EQ(levels[0], "SetPlayerLevel[4]@JavaBridge UI");
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

// Without a plugin, or with one that cannot run: the game plays, and the services ask nothing of anyone.
class NoPluginTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

TEST_F(NoPluginTest, WithoutAPluginEveryAnswerIsNoAndTheGamePlays) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    game.StepUntilPlayable();
    Json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["interactionEnable"], true);
    // A null score means that none was sent, in contrast to the 4321 of the test with the plugin.
    EXPECT_EQ(state["leaderboard"], (Json{{"present", false}, {"lastScore", nullptr}}));
    EXPECT_EQ(state["ads"]["canShowAds"], false) << "a new player's first level";
    EXPECT_EQ(state["ads"]["idleTimer"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"bridge"})")["plugin"], false);
    EXPECT_EQ(game.Send(R"({"cmd":"video","reward":"coin"})")["reason"], "no video");
    game.Send(R"({"cmd":"key","name":"back"})");
    // There is no exit dialog to answer, so the game must still be running and reply after the
    // key.
    EXPECT_EQ(game.Send(R"({"cmd":"step","frames":2})")["ok"], true) << "the back key only saves";
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(NoPluginTest, APluginThatCannotRunIsOneErrorAndTheGamePlaysWithoutIt) {
    std::string jar = dir.Path() + "/plugin.jar";
    // The file has to exist, because a missing jar stops the game, as the next test shows. Here
    // the start must get past that check and fail at the VM library, whose path below names no
    // file.
    std::ofstream(jar) << "not a VM's concern yet";
    GameProcess::Launch launch;
    launch.dataDir = dir.Path() + "/data";
    launch.args = {"--headless", "--plugin", jar};
    launch.environment.push_back({"COINPUSHER_LIBJVM", dir.Path() + "/no-libjvm.so"});
    GameProcess game(launch);
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.Send(R"({"cmd":"bridge"})")["plugin"], false);
    game.Send(R"({"cmd":"step","frames":60})");
    Json logs = game.Send(R"({"cmd":"logs"})")["entries"];
    int errors = 0;
    for (const Json& e : logs)
        if (e["level"] == "error") {
            ++errors;
            // Why it cannot run differs (no such library; a build the VM cannot run in), not what it costs.
            std::string message = e["message"].get<std::string>();
            // rfind() from position 0 can match only at the start, so this checks the message's
            // beginning and leaves the reason after the colon open.
            EXPECT_EQ(message.rfind("cannot run the plugin " + jar + ": ", 0), 0u) << message;
            EXPECT_NE(message.find("; playing without it"), std::string::npos) << message;
        }
    // Sixty frames have run by now, so a game that tried the plugin again, or complained at each
    // use, would show more than one error.
    EXPECT_EQ(errors, 1);
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(NoPluginTest, AJarThatIsNotThereStopsTheGameBeforeItStarts) {
    GameProcess::Launch launch;
    launch.dataDir = dir.Path() + "/data";
    launch.args = {"--headless", "--plugin", dir.Path() + "/missing.jar"};
    launch.readErrors = true;
    GameProcess game(launch);
    // No command is sent: the game has to end by itself within 30 seconds, with a code different
    // from the 0 of a normal end.
    EXPECT_EQ(game.WaitForExit(std::chrono::seconds(30)), 2);
    EXPECT_NE(game.Errors().find("coinpusher: no plugin jar " + dir.Path() + "/missing.jar"),
              std::string::npos)
        << game.Errors();
    // The jar is checked before the game touches its data, so a mistyped path leaves no new player
    // folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/data"));
}

}  // namespace
