// The beginner kit's clock and state in the player's record: when it is on
// offer, the phases of 24 hours frame by frame and across time away, and
// taking it for good.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/WorkQueue.h"
#include "game/economy/GameEvents.h"
#include "game/features/BeginnerKit.h"
#include "tests/game/support/PlayerFixture.h"

using namespace TavrelGame::GameShuvel;

namespace {

// Boots a player from a hand-written record, then moves the kit's clock either with frames a
// minute long or by raising the time-away event, and checks what the kit and the saved record say.
// Boot has to come first in a test, because kit is null until then. Tests that count offer changes
// read the counter that Boot ties to the kit's event.
class BeginnerKitTest : public game_test::PlayerFixture {
protected:
    // The record is written before the player exists, and the kit is added before LoadPlayer, so
    // the kit goes through the load with the values given here. The remaining time is in seconds.
    void Boot(int level, bool visible, float remain, bool unlocked = false, bool taken = false) {
        WritePlayerRecord(engine::Str(R"({"level": )", level, R"(, "beginnerKitIsVisible": )",
                                      visible ? "true" : "false", R"(, "beginnerKitRemainTime": )", remain,
                                      R"(, "isBeginnerKitUnlocked": )", unlocked ? "true" : "false",
                                      R"(, "hideBeginnerKitForever": )", taken ? "true" : "false", "}"));
        {
            engine::BuildScope scope;
            MakePlayerAndState();
            kit = player->GetNode()->AddComponent<BeginnerKit>();
        }
        LoadPlayer();
        // Subscribed after the load, so the counter holds only changes that the test itself
        // causes.
        kit->m_onVisibleChangeEvent.Subscribe(this, [this] { ++changes; });
    }
    const PlayerData& Record() const { return *player->m_playerData(); }

    BeginnerKit* kit = nullptr;
    int changes = 0;
};

TEST_F(BeginnerKitTest, IsOfferedFromLevelThreeInTheOnOfferPhaseUntilTaken) {
    struct Case {
        int level;
        bool visible;
        bool taken;
        bool available;
    } cases[] = {
        {2, true, false, false},  {3, true, false, true}, {9, true, false, true},
        {3, false, false, false}, {3, true, true, false}, {9, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            engine::Str("level ", c.level, c.visible ? " on offer" : " withdrawn", c.taken ? " taken" : ""));
        // gtest has already run SetUp once before the body. Each row takes that fixture down and
        // raises a fresh one, and the last row's is left for gtest's own TearDown, so the calls
        // stay paired.
        TearDown();
        SetUp();
        Boot(c.level, c.visible, 500, false, c.taken);
        EXPECT_EQ(kit->IsAvailable(), c.available);
    }
}

TEST_F(BeginnerKitTest, TheClockWithdrawsTheOfferAfterADayAndBringsItBackADayLater) {
    Boot(3, true, BeginnerKit::PHASE_SECONDS);
    kit->StartTimer();
    EXPECT_TRUE(Record().isBeginnerKitUnlocked);
    Frames(1439, 60.0);  // 23 h 59 min of frames a minute long
    EXPECT_TRUE(kit->IsAvailable());
    EXPECT_NEAR(kit->RemainTime(), 60, 1);
    EXPECT_EQ(changes, 0);
    // The first of these frames uses up the last 60 s and flips the phase, and the second takes 60
    // s off the new one: 86400 - 60 = 86340. The flip is told once.
    Frames(2, 60.0);
    EXPECT_FALSE(kit->IsVisible());
    EXPECT_FALSE(kit->IsAvailable());
    EXPECT_NEAR(kit->RemainTime(), BeginnerKit::PHASE_SECONDS - 60, 1) << "the new phase starts in full";
    EXPECT_EQ(changes, 1);
    // The withdrawn phase had 1439 minutes left, so this ends it and stands one minute into the
    // next offer.
    Frames(1440, 60.0);
    EXPECT_TRUE(kit->IsAvailable());
    EXPECT_EQ(changes, 2);
}

// Time away is taken off the time left. If nothing remains, the phase flips once and the next
// starts in full, with the excess dropped: ten days away from a withdrawn kit with 100 s left
// gives one flip, not ten. In the row beyond a phase, 200000 - 10 is still too long and is cut to
// 86400; a cut made before the deduction would give 86390.
TEST_F(BeginnerKitTest, TimeAwayAdvancesAStartedClockByAtMostOnePhase) {
    struct Case {
        const char* what;
        bool visible;
        float remain;
        bool unlocked;
        int away;
        bool visibleAfter;
        float remainAfter;
    } cases[] = {
        {"100 s left, 10 min away", true, 100, true, 600, false, BeginnerKit::PHASE_SECONDS},
        {"5000 s left, 10 min away", true, 5000, true, 600, true, 4400},
        {"withdrawn, ten days away", false, 100, true, 864000, true, BeginnerKit::PHASE_SECONDS},
        {"exactly the time left", true, 600, true, 600, false, BeginnerKit::PHASE_SECONDS},
        {"clock never started", true, 100, false, 600, true, 100},
        {"a stored time beyond a phase", true, 200000, true, 10, true, BeginnerKit::PHASE_SECONDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Boot(3, c.visible, c.remain, c.unlocked);
        GameEvents::OnAppDurationFromLastStartChange(c.away);
        EXPECT_EQ(kit->IsVisible(), c.visibleAfter);
        EXPECT_FLOAT_EQ(kit->RemainTime(), c.remainAfter);
    }
}

TEST_F(BeginnerKitTest, TakenForGoodIsSavedAndNeverOfferedAgainInAnyPhase) {
    Boot(3, true, 1000);
    kit->StartTimer();
    kit->HideForever();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(kit->IsAvailable());
    EXPECT_FALSE(kit->IsTimerRunning());
    // The save may be queued by HideForever or during the frames that follow, so the queue is
    // drained on both sides of them before the file is read.
    engine::WorkQueue::Shared().WaitIdle();
    Frames(2);
    engine::WorkQueue::Shared().WaitIdle();
    std::optional<std::string> saved =
        engine::Files::ReadAllText(engine::Files::Join(dataDir, "PlayerDB.bin"));
    ASSERT_TRUE(saved);
    // With exceptions switched off, bad text parses to a discarded value, which the is_object
    // check turns into a plain test failure before the key is looked up.
    nlohmann::json stored = nlohmann::json::parse(*saved, nullptr, false);
    ASSERT_TRUE(stored.is_object()) << *saved;
    EXPECT_EQ(stored["hideBeginnerKitForever"], true);
    // The clock is stopped: a day of frames changes nothing, and time away flips phases that never offer.
    Frames(1500, 60.0);
    EXPECT_EQ(changes, 1);
    // Each absence is longer than the phase it falls in: 2000 s against the 1000 s booted, then
    // 100000 s against a full 86400.
    GameEvents::OnAppDurationFromLastStartChange(2000);
    GameEvents::OnAppDurationFromLastStartChange(100000);
    EXPECT_FALSE(kit->IsAvailable());
}

}  // namespace
