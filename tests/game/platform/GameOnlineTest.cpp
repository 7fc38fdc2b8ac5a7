/*
 * Checks how GameOnline turns the stamp in a player's record and the current clock into two counts
 * of seconds, one since the last start and one for the pause. Each timed test stamps the record,
 * moves the virtual clock and calls an update. The counts are static and outlive a test, so the
 * fixture zeroes them first. They differ in rounding, and also when the clock has not moved
 * forward: the first keeps its old value, the second drops to 0.
 */
#include <gtest/gtest.h>

#include "engine/platform/WallClock.h"
#include "game/economy/PlayerData.h"
#include "game/platform/GameOnline.h"
#include "tests/support/EngineTest.h"

using namespace TavrelGame::GameShuvel;

namespace {

class GameOnlineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameOnline::m_appDurationFromLastStart = 0;
        GameOnline::m_appPausedDuration = 0;
    }
    // The stamp must come before the clock moves, since the gap between them is the time measured.
    // Negative seconds set the clock back behind the stamp.
    void StampAndWait(double seconds) {
        GameOnline::TouchOnlineTime(data);
        engine::WallClock::AdvanceVirtual(seconds);
    }
    PlayerData data;
};

struct AwayCase {
    const char* name;
    double secondsAway;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in AwayCase's namespace.
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeAwayTest : public GameOnlineTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(TimeAwayTest, CountsWholeMinutesUpToTwoDays) {
    StampAndWait(GetParam().secondsAway);
    GameOnline::UpdateAppDurationFromLastStart(data);
    // Part minutes are dropped and the rest is capped: 90.5 s gives one minute, 60, and three
    // days, 259200 s, give 2880 minutes, 172800.
    EXPECT_EQ(GameOnline::m_appDurationFromLastStart, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Away, TimeAwayTest,
                         ::testing::Values(AwayCase{"half a minute", 30, 0},
                                           AwayCase{"ninety seconds", 90.5, 60},
                                           AwayCase{"an hour", 3600, 3600},
                                           AwayCase{"three days", 3 * 86400, 172800},
                                           AwayCase{"exactly two days", 2880 * 60, 172800}));

TEST_F(GameOnlineTest, FirstStartWithoutAStampMeasuresNothing) {
    GameOnline::UpdateAppDurationFromLastStart(data);
    EXPECT_EQ(GameOnline::m_appDurationFromLastStart, 0);
}

TEST_F(GameOnlineTest, AClockSetBackKeepsTheTimeAwayButAPauseWorthNothingPaysNothing) {
    // 600 s is ten whole minutes, so the count in minutes and the count in seconds agree.
    StampAndWait(600);
    GameOnline::UpdateAppDurationFromLastStart(data);
    GameOnline::UpdateAppPausedDuration(data);
    ASSERT_EQ(GameOnline::m_appDurationFromLastStart, 600);
    ASSERT_EQ(GameOnline::m_appPausedDuration, 600);
    for (double step : {-120.0, 0.0}) {  // the clock went back, or shows no time passed
        StampAndWait(step);
        GameOnline::UpdateAppDurationFromLastStart(data);
        GameOnline::UpdateAppPausedDuration(data);
        EXPECT_EQ(GameOnline::m_appDurationFromLastStart, 600) << step;
        // The previous pause's 600 s, paid again at every resume, was coins for nothing.
        EXPECT_EQ(GameOnline::m_appPausedDuration, 0) << step;
    }
}

TEST_F(GameOnlineTest, PausedTimeTruncatesToWholeSeconds) {
    StampAndWait(12.7);
    GameOnline::UpdateAppPausedDuration(data);
    // This count keeps seconds below a minute, which the time since the last start would round
    // down to 0.
    EXPECT_EQ(GameOnline::m_appPausedDuration, 12);
}

TEST_F(GameOnlineTest, TheStampIsAPackedLocalTime) {
    GameOnline::TouchOnlineTime(data);
    EXPECT_NE(data.lastOnlineTime, 0);
    EXPECT_LT(data.lastOnlineTime, 0);  // bit 63 set: a local time
    // Together with the sign bit above, the two top bits must read 10.
    EXPECT_EQ((static_cast<uint64_t>(data.lastOnlineTime) >> 62) & 1u, 0u);
}

}  // namespace
