// Off the phone: no plugin, and the game asks the same of it all the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/JavaBridgeNull.h"
#include "tests/engine/platform/TestJvm.h"
#include "tests/game/platform/PlatformFixture.h"

using namespace platform_test;

namespace {

class NullPluginTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The services were created over the recording bridge, which this call replaces. The
        // fixture's pointer to it is cleared because it no longer refers to the installed bridge,
        // and Init runs again so that the leaderboard object from the old bridge is not kept.
        engine::JavaBridge::Install(nullptr);
        bridge = nullptr;
        LeaderboardsProxy::Init();
    }
};

TEST_F(NullPluginTest, EveryQueryIsFalseTheLeaderboardIsAbsentAndCommandsAreSkippedSilently) {
    ASSERT_NE(dynamic_cast<engine::JavaBridgeNull*>(&engine::JavaBridge::Get()), nullptr);
    size_t mark = LogMark();
    EXPECT_FALSE(manager->IsVideoAdAvailable());
    EXPECT_FALSE(manager->IsGiftboxAvailabled());
    EXPECT_FALSE(manager->HaveIconAd());
    EXPECT_FALSE(policy->CanShowFreeAdGiftbox());
    EXPECT_FALSE(LeaderboardsProxy::HasLeaderboardObj());
    manager->ShowBanner();
    manager->ShowGameAd(-1);
    manager->PlayVideo();
    manager->ShowExitDialog();
    manager->ShowRate();
    analytics->EntryLevel(3);
    analytics->OnEvent(TavrelGame::GameShuvel::Analytics::EventName::event_click_daily);
    // Checked before the upload below, because the leaderboard is the one service here that logs a
    // line when it has nothing to call.
    EXPECT_TRUE(LogsSince(mark).empty());
    rank->UploadCoinToLeaderboard(10);
    EXPECT_EQ(LogsSince(mark), std::vector<std::string>{"Leaderboards Proxy invoke fail ,obj is null"});
}

TEST_F(NullPluginTest, ABackEndThatThrowsCostsOneWarningAndASafeAnswer) {
    RecordingBridge* failing = RecordingBridge::InstallNew();
    failing->failing = {"getVideoAdAvailable", "showBanner", "getLeaderboardsObj"};
    // The prepared answer is true, so the false below can only come from the failed call.
    failing->answers["getVideoAdAvailable"] = true;
    size_t mark = LogMark();
    EXPECT_FALSE(manager->IsVideoAdAvailable());
    manager->ShowBanner();
    LeaderboardsProxy::Init();
    EXPECT_FALSE(LeaderboardsProxy::HasLeaderboardObj());
    manager->ShowGameAd(-1);  // the game goes on
    // Calls that throw are still recorded. The leaderboard query is missing because it belongs to
    // another class.
    EXPECT_EQ(failing->Names(ADS),
              (std::vector<std::string>{"getVideoAdAvailable", "showBanner", "showGameAd"}));
    // Calls that return a value log their failure behind a CallRetStatic prefix, plain commands
    // log the bare message, and each failure logs once.
    EXPECT_EQ(
        testing_support::WarningsSince(mark),
        (std::vector<std::string>{"CallRetStatic:============>the bridge broke on getVideoAdAvailable",
                                  "the bridge broke on showBanner",
                                  "CallRetStatic:============>the bridge broke on getLeaderboardsObj"}));
}

}  // namespace
