// The free videos' cool-downs on virtual time: counted down once a second of
// play, by the time paused and the time closed, and told to the HUD on the hub.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/economy/GameEvents.h"
#include "game/features/FreeAd.h"
#include "tests/game/support/PlayerFixture.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

// Runs the two cool-downs from a stored record and gathers the seconds told by the coin and gem
// tick events in one list each. Build makes the player and the counter, and StartPlay sets the
// counting off; the away and reset tests do without play and call the events or the counter
// directly. Most checks compare a whole list, so a missing or extra tick fails as surely as a
// wrong value.
class FreeAdTest : public game_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        GameEvents::m_onFreeCoinAdTickEvent.Subscribe(this, [this](int t) { coinTicks.push_back(t); });
        GameEvents::m_onFreeGemAdTickEvent.Subscribe(this, [this](int t) { gemTicks.push_back(t); });
    }
    // The events are static and outlive the fixture, while the handlers hold its address. Left
    // subscribed, they would be called on a destroyed fixture by the next test's ticks.
    void TearDown() override {
        GameEvents::m_onFreeCoinAdTickEvent.Unsubscribe(this);
        GameEvents::m_onFreeGemAdTickEvent.Unsubscribe(this);
        PlayerFixture::TearDown();
    }
    // Both arguments are seconds left. The record has to be on disk before LoadPlayer reads it,
    // and the counter is already in place by then.
    void Build(int coin, int gem) {
        WritePlayerRecord(R"({"freeCoinAdTimeLeft":)" + std::to_string(coin) + R"(,"freeGemAdTimeLeft":)" +
                          std::to_string(gem) + "}");
        {
            engine::BuildScope scope;
            MakePlayerAndState();
            freeAd = MakeNode("FreeAd")->AddComponent<FreeAd>();
        }
        LoadPlayer();
    }
    void ClearTicks() {
        coinTicks.clear();
        gemTicks.clear();
    }

    FreeAd* freeAd = nullptr;
    std::vector<int> coinTicks, gemTicks;
};

TEST_F(FreeAdTest, PlayCountsBothDownOnceASecondFromTheFirstFrameOfRunning) {
    Build(5, 3);
    // Time passes here without StartPlay, so the counter exists and has its values but must not
    // count.
    Seconds(3);
    EXPECT_EQ(FreeAd::CoinTimeLeft(), 5) << "nothing counts before play starts";
    EXPECT_TRUE(coinTicks.empty());
    StartPlay();
    Frames(1);
    EXPECT_EQ(coinTicks, std::vector<int>{4}) << "the first second counts at once";
    EXPECT_EQ(gemTicks, std::vector<int>{2});
    // With the frame before it this comes to about three seconds, which brings three more coin
    // ticks, 5 down to 1 in four. The gems reach 0 on their third tick and add nothing in the
    // fourth second, because a finished cool-down is not told every second.
    Seconds(2.99);
    EXPECT_EQ(coinTicks, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(gemTicks, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(player->m_playerData()->freeCoinAdTimeLeft, 1) << "kept in the player record";
    // A step back to the running state from a pause is no new start: still one count a second.
    state->ChangeState(GameState::State::Paused);
    state->ChangeState(GameState::State::Running);
    ClearTicks();
    Seconds(1);
    EXPECT_EQ(coinTicks, std::vector<int>{0});
    EXPECT_EQ(FreeAd::CoinTimeLeft(), 0);
}

TEST_F(FreeAdTest, AFinishedCoolDownIsToldAtOnceAndThenEveryTenSeconds) {
    Build(0, 0);
    StartPlay();
    Frames(1);
    EXPECT_EQ(coinTicks, std::vector<int>{0});
    EXPECT_EQ(gemTicks, std::vector<int>{0});
    ClearTicks();
    Seconds(9.9);
    EXPECT_TRUE(coinTicks.empty());
    // 9.9 + 0.2 s passes the ten-second mark, and the ten seconds after it pass the next one, so
    // each list gains a single 0 each time.
    Seconds(0.2);
    EXPECT_EQ(coinTicks, std::vector<int>{0});
    Seconds(10);
    EXPECT_EQ(coinTicks, (std::vector<int>{0, 0}));
    EXPECT_EQ(gemTicks, (std::vector<int>{0, 0}));
}

// Time away takes from both cool-downs, never below 0; a pause is told to the HUD, a closed app is not
// (the HUD hears the first second of play).
struct AwayCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int coin, gem;
    bool paused;  // else: closed before this start
    int seconds;
    int coinAfter, gemAfter;
};

// Each row runs as its own test with a fresh fixture, so no cool-down or tick carries over from
// one row to the next.
class FreeAdAwayTest : public FreeAdTest, public testing::WithParamInterface<AwayCase> {};

TEST_P(FreeAdAwayTest, TimeAwayTakesFromBothCoolDowns) {
    const AwayCase& c = GetParam();
    Build(c.coin, c.gem);
    if (c.paused)
        GameEvents::OnAppPausedDurationChange(c.seconds);
    else
        GameEvents::OnAppDurationFromLastStartChange(c.seconds);
    // Each cool-down stops at 0 by itself: 120 s away turns 300 into 180 but 50 into 0.
    EXPECT_EQ(FreeAd::CoinTimeLeft(), c.coinAfter);
    EXPECT_EQ(FreeAd::GemTimeLeft(), c.gemAfter);
    if (c.paused) {
        // Exactly one tick for each cool-down, even when the pause lasted 0 s and the values did
        // not move.
        EXPECT_EQ(coinTicks, std::vector<int>{c.coinAfter});
        EXPECT_EQ(gemTicks, std::vector<int>{c.gemAfter});
    } else {
        EXPECT_TRUE(coinTicks.empty());
        EXPECT_TRUE(gemTicks.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Away, FreeAdAwayTest,
                         testing::Values(AwayCase{"PausedPart", 300, 50, true, 120, 180, 0},
                                         AwayCase{"PausedLonger", 300, 300, true, 400, 0, 0},
                                         AwayCase{"ClosedPart", 300, 0, false, 120, 180, 0},
                                         AwayCase{"ClosedLonger", 100, 250, false, 172800, 0, 0},
                                         AwayCase{"NoTime", 30, 40, true, 0, 30, 40}),
                         [](const testing::TestParamInfo<AwayCase>& info) { return info.param.name; });

TEST_F(FreeAdTest, AWatchedVideoStartsOnlyItsOwnCoolDown) {
    Build(0, 42);
    // The reset sets the full 300 s and tells it at once, without waiting for a frame of play.
    freeAd->ResetCoinCountDown();
    EXPECT_EQ(FreeAd::CoinTimeLeft(), 300);
    EXPECT_EQ(FreeAd::GemTimeLeft(), 42);
    EXPECT_EQ(coinTicks, std::vector<int>{300});
    EXPECT_TRUE(gemTicks.empty());
    freeAd->ResetGemCountDown();
    EXPECT_EQ(FreeAd::GemTimeLeft(), 300);
    EXPECT_EQ(gemTicks, std::vector<int>{300});
}

TEST_F(FreeAdTest, ADisabledCounterHearsNoTimeAway) {
    Build(300, 300);
    // An inactive node misses the event altogether, and the missed time is not made up later: of
    // the two absences of 100 s only the second counts, so 300 ends at 200.
    freeAd->GetNode()->SetActive(false);
    GameEvents::OnAppPausedDurationChange(100);
    EXPECT_EQ(FreeAd::CoinTimeLeft(), 300);
    freeAd->GetNode()->SetActive(true);
    GameEvents::OnAppPausedDurationChange(100);
    EXPECT_EQ(FreeAd::CoinTimeLeft(), 200);
}

}  // namespace
