// The services over the test plugin in a real Java VM, as the game runs it with
// --plugin: queries on the game thread, commands on the stand-in UI thread,
// failures as warnings, and the watched video's word coming back from a
// thread of the plugin's own to the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/platform/JavaBridgeDesktop.h"
#include "engine/platform/JavaBridgeInbox.h"
#include "game/economy/GameEvents.h"
#include "tests/engine/platform/TestJvm.h"
#include "tests/game/platform/PlatformFixture.h"
#include "tests/game/platform/PluginJvm.h"

using namespace platform_test;
using Json = nlohmann::json;

namespace {

// The tests need a real Java VM and the plugin's jar, so on a machine without them they skip
// rather than fail. MakeBridge puts a JavaBridgeDesktop under the services, and the tests then
// read what the plugin wrote to its files.
class TestPluginTest : public PlatformFixture {
protected:
    void SetUp() override {
        // A skip leaves SetUp at once, before the base fixture is set up, yet GoogleTest still
        // calls TearDown.
        if (!PluginVm()) GTEST_SKIP() << "no Java VM for the test plugin";
        PlatformFixture::SetUp();
        engine->AddSystem(&inbox);
        // Taken last, so Warnings() leaves out whatever the set-up itself logged.
        mark = LogMark();
    }
    void TearDown() override {
        // The same question as in SetUp. PluginVm() keeps its first answer, so both ends agree on
        // whether there is anything to take down.
        if (!PluginVm()) return;
        // The engine was given a pointer to a member of this fixture, so it has to let go of it
        // before the base class takes the rest down.
        engine->RemoveSystem(&inbox);
        PlatformFixture::TearDown();
    }
    // The VM and its system properties live as long as the process, so each test must point the
    // plugin at its own two files. Otherwise the plugin would go on using the names an earlier
    // test had set.
    std::unique_ptr<engine::JavaBridge> MakeBridge() override {
        callsFile = dataDir + "/calls.jsonl";
        settingsFile = dataDir + "/plugin.properties";
        Settings("");
        SetJavaProperty("coinpusher.plugin.calls", callsFile);
        SetJavaProperty("coinpusher.plugin.settings", settingsFile);
        std::string error;
        auto made = engine::JavaBridgeDesktop::Create(PluginJar(), {}, error);
        EXPECT_NE(made, nullptr) << error;
        return made;
    }
    void Settings(const std::string& text) { ASSERT_TRUE(engine::Files::WriteAllText(settingsFile, text)); }
    // The plugin's record, after the commands posted so far have run.
    std::vector<Json> Calls() {
        // Commands run on another thread; reading the file before they are done could miss the
        // last of them.
        engine::JavaBridge::Get().WaitIdle();
        std::vector<Json> out;
        // A file that can't be read counts as an empty record.
        std::string text = engine::Files::ReadAllText(callsFile).value_or("");
        size_t start = 0;
        // One JSON object per line. Only text closed by a line break is parsed, so an unfinished
        // last line is left out.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(Json::parse(text.substr(start, end - start)));
        return out;
    }
    // "method@thread" of the calls of one class.
    std::vector<std::string> Seen(const std::string& className) {
        // The arguments stand between method and thread as JSON, for example
        // showGameAd[-1]@JavaBridge UI.
        std::vector<std::string> out;
        for (const Json& c : Calls())
            if (c["class"] == className)
                out.push_back(c["method"].get<std::string>() + c["args"].dump() + "@" +
                              c["thread"].get<std::string>());
        return out;
    }
    std::vector<std::string> Warnings() const { return testing_support::WarningsSince(mark); }

    engine::JavaBridgeInbox inbox;
    std::string callsFile, settingsFile;
    size_t mark = 0;
};

TEST_F(TestPluginTest, QueriesAnswerFromTheSettingsOnTheGameThreadAndFollowTheirChanges) {
    Settings("videoAvailable=true\ngiftboxAvailable=false\nappPromotion=true\n");
    EXPECT_TRUE(manager->IsVideoAdAvailable());
    EXPECT_FALSE(manager->IsGiftboxAvailabled());
    EXPECT_TRUE(manager->HaveIconAd());
    // The same bridge stays in use; the new file alone changes the answers.
    Settings("videoAvailable=false\ngiftboxAvailable=true\n");
    EXPECT_FALSE(manager->IsVideoAdAvailable());
    // The policy puts its question to the plugin too: it is the second isGiftboxAdsAvailabled in
    // the list below.
    EXPECT_TRUE(policy->CanShowFreeAdGiftbox());
    EXPECT_EQ(Seen(ADS),
              (std::vector<std::string>{"getVideoAdAvailable[]@main", "isGiftboxAdsAvailabled[]@main",
                                        "getDevAdSwtich[]@main", "getVideoAdAvailable[]@main",
                                        "isGiftboxAdsAvailabled[]@main"}));
    EXPECT_EQ(Seen(PUSH), std::vector<std::string>{"AllowGameQuit[false]@main"});
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(TestPluginTest, CommandsRunInTheOrderMadeOnTheStandInUiThread) {
    manager->ShowBanner();
    manager->ShowGameAd(-1);
    analytics->EntryLevel(5);
    // Going from level 5 to 6 makes three commands: SetPlayerLevel with 7, one above the new
    // level, then PassLevel for level-5 and EntryLevel for level-6.
    TavrelGame::GameShuvel::GameEvents::OnPlayerLevelUp(5, 6);
    rank->UploadCoinToLeaderboard(77);
    const std::string ui = "@JavaBridge UI";
    EXPECT_EQ(Seen(ADS), (std::vector<std::string>{"showBanner[]" + ui, "showGameAd[-1]" + ui}));
    EXPECT_EQ(Seen(ANALYTICS),
              (std::vector<std::string>{"EntryLevel[\"level-5\"]" + ui, "SetPlayerLevel[7]" + ui,
                                        "PassLevel[\"level-5\"]" + ui, "EntryLevel[\"level-6\"]" + ui}));
    // The object is fetched by a query, so on the main thread; the command on that object goes to
    // the UI thread like the others.
    EXPECT_EQ(Seen(BOARDS),
              (std::vector<std::string>{"getLeaderboardsObj[]@main", "updateLeaderboards[77]" + ui}));
}

TEST_F(TestPluginTest, APluginMethodThatThrowsLeavesOneWarningAndASafeAnswerAndTheGameGoesOn) {
    Settings("videoAvailable=true\nappPromotion=true\nthrows=getVideoAdAvailable,showBanner\n");
    // The settings say true, but a query that throws reads as false.
    EXPECT_FALSE(manager->IsVideoAdAvailable());
    EXPECT_TRUE(manager->HaveIconAd());
    manager->ShowBanner();
    manager->ShowGameAd(-1);
    // Seen() waits for the UI thread first, so the warning of the failed showBanner is in the log
    // before Warnings() reads it.
    EXPECT_EQ(Seen(ADS).back(), "showGameAd[-1]@JavaBridge UI");
    EXPECT_EQ(
        Warnings(),
        (std::vector<std::string>{
            "CallRetStatic:============>java.lang.IllegalStateException: test plugin: getVideoAdAvailable "
            "fails",
            "com.tavrel.main.lib.GameAdvertisement.showBanner: java.lang.IllegalStateException: test plugin: "
            "showBanner fails"}));
}

TEST_F(TestPluginTest, AWatchedVideosWordComesFromThePluginsThreadAndPaysOnceOnTheMainThreadAtTheNextFrame) {
    Settings("videoAvailable=true\nmessageDelayMs=20\n");
    int paid = 0;
    manager->SetRewardListener([&paid] { ++paid; });
    // The count belongs to the class, not to this inbox, so the wait is for one more than there
    // were before.
    uint64_t before = engine::JavaBridgeInbox::ReceivedCount();
    manager->PlayVideo();
    ASSERT_TRUE(engine::JavaBridgeInbox::WaitForReceived(before + 1, std::chrono::seconds(30)));
    // The message has arrived, but no frame has run since, so nothing may have been paid yet.
    EXPECT_EQ(paid, 0) << "paid off the main thread";
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Logged("AdsVideoPlayCompletedCallback:================>called msg =rewarded"));
    std::vector<Json> calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back()["method"], "sendMessage");
    EXPECT_EQ(calls.back()["thread"], "test plugin AdsVideoPlayCompletedCallback");
    // Further frames must not deliver the same message again.
    Frames(5);
    EXPECT_EQ(paid, 1);
}

TEST_F(TestPluginTest, APluginWithoutALeaderboardLeavesTheObjectAbsent) {
    Settings("leaderboards=false\n");
    // Asked again after the settings changed, so that the proxy sees the plugin's present answer.
    LeaderboardsProxy::Init();
    EXPECT_FALSE(LeaderboardsProxy::HasLeaderboardObj());
    rank->UploadCoinToLeaderboard(10);
    EXPECT_TRUE(Logged("Leaderboards Proxy invoke fail ,obj is null"));
    // A missing leaderboard is an expected state: it leaves a log line but no warning.
    EXPECT_TRUE(Warnings().empty());
}

}  // namespace
