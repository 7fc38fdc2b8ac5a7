// The leaderboard: one object from the plugin at the start of play, and what goes to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/game/platform/PlatformFixture.h"

using namespace platform_test;

namespace {

// Compared with the log word for word, so it must match the proxy's line exactly.
constexpr const char* NO_OBJECT = "Leaderboards Proxy invoke fail ,obj is null";

class LeaderboardsTest : public PlatformFixture {};

TEST_F(LeaderboardsTest, TheObjectIsAskedForOnceWhenTheManagerFirstRuns) {
    // The calls from the fixture's SetUp are kept here, since that is when the object is asked
    // for.
    EXPECT_EQ(bridge->Count("getLeaderboardsObj"), 1u);
    EXPECT_TRUE(LeaderboardsProxy::HasLeaderboardObj());
    Frames(10);
    EXPECT_EQ(bridge->Count("getLeaderboardsObj"), 1u);
}

TEST_F(LeaderboardsTest, APositiveTotalGoesToTheObjectAndNothingElseDoes) {
    bridge->calls.clear();
    size_t mark = LogMark();
    // 0 and -5 are dropped before they reach the plugin, so 1234 is the only score sent.
    for (int coin : {0, -5, 1234})
        rank->UploadCoinToLeaderboard(coin);
    rank->ShowLeaderboard();
    EXPECT_EQ(bridge->Shown(BOARDS),
              (std::vector<std::string>{"updateLeaderboards(1234)", "onShowLeaderboardsRequested()"}));
    for (const auto& c : bridge->calls)
        EXPECT_EQ(c.way, RecordingBridge::Way::ObjectCommand);
    EXPECT_EQ(LeaderboardsProxy::m_lastScore(), 1234);
    EXPECT_TRUE(LogsSince(mark).empty()) << "calls on the object leave no line";
}

TEST_F(LeaderboardsTest, WithoutAnObjectEveryCallIsSkippedWithItsLine) {
    bridge->giveObjects = false;
    // SetUp already obtained an object, so Init has to ask again for the refusal to replace it.
    // That query is recorded too, hence the clear that follows.
    LeaderboardsProxy::Init();
    ASSERT_FALSE(LeaderboardsProxy::HasLeaderboardObj());
    bridge->calls.clear();
    size_t mark = LogMark();
    rank->UploadCoinToLeaderboard(50);
    rank->ShowLeaderboard();
    EXPECT_TRUE(bridge->calls.empty());
    EXPECT_EQ(LogsSince(mark), (std::vector<std::string>{NO_OBJECT, NO_OBJECT}));
    // The skipped 50 is not kept as the last score.
    EXPECT_EQ(LeaderboardsProxy::m_lastScore(), -1);
}

TEST_F(LeaderboardsTest, TheObjectGoesWithTheManager) {
    engine::Object::DestroyImmediate(rank->GetNode());
    // The proxy holds the object in static state, so it has to be let go when the manager is
    // destroyed.
    EXPECT_FALSE(LeaderboardsProxy::HasLeaderboardObj());
    EXPECT_EQ(GameRankManger::Instance(), nullptr);
}

}  // namespace
