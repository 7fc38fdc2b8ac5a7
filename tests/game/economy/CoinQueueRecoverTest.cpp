/*
 * Checks how a queue of six coin slots empties and refills in game time. The fixture builds a game
 * state and the queue, and records each count announced through the event hub together with its
 * time. Recovery waits for the running game, so most tests call Run first, then drop coins, step
 * frames and compare the recorded counts and times.
 */
#include "game/economy/CoinQueueRecover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "game/framework/GameState.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

class CoinQueueRecoverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        {
            engine::BuildScope scope;
            state = MakeNode("GameState")->AddComponent<GameState>();
            queue = MakeNode("CoinQueue")->AddComponent<CoinQueueRecover>();
        }
        // The subscription follows this frame, so nothing raised while the nodes start up lands in
        // the recorded changes that the tests count by index.
        Frames(1);
        GameEvents::m_onCoinQueueChangeEvent.Subscribe(this, &CoinQueueRecoverTest::OnQueue);
    }
    void TearDown() override {
        // The hub outlives the fixture, so the entry has to go before the fixture does, or a later
        // raise would call a dead object.
        GameEvents::m_onCoinQueueChangeEvent.Unsubscribe(this, &CoinQueueRecoverTest::OnQueue);
        EngineTest::TearDown();
    }
    void Run() {
        state->ChangeState(GameState::State::Initialize);
        state->ChangeState(GameState::State::Running);
    }
    void OnQueue(int count) { changes.push_back({count, engine::Time::GetTime()}); }
    // Game time relative to the start of the test's first drop.
    double Since(double start, size_t change) const { return changes[change].time - start; }

    // One announcement; the index in the list is the order in which they came.
    struct Change {
        int count;
        double time;
    };
    GameState* state = nullptr;
    CoinQueueRecover* queue = nullptr;
    std::vector<Change> changes;
};

// Recovery shows only when a frame is stepped, so the time checks allow two frames, about 0.033 s.
constexpr double FRAME = 1.0 / 60.0;

TEST_F(CoinQueueRecoverTest, SixQuickDropsTakeTheSlotsFromTheBackAndASeventhIsRefused) {
    Run();
    EXPECT_EQ(queue->GetCoinQueueCount(), 6);
    // The loop value is both the slot just taken and the count left: the first drop empties slot 5
    // and leaves 5 coins.
    for (int used = 5; used >= 0; --used) {
        ASSERT_TRUE(queue->UseCoinQueue());
        EXPECT_TRUE(queue->m_slotStates[static_cast<size_t>(used)].isEmpty);
        EXPECT_EQ(queue->GetCoinQueueCount(), used);
    }
    EXPECT_FALSE(queue->UseCoinQueue());
    // The refused seventh call must announce nothing, so exactly the six counts 5 down to 0 are
    // recorded.
    ASSERT_EQ(changes.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(changes[static_cast<size_t>(i)].count, 5 - i);
}

TEST_F(CoinQueueRecoverTest, ASingleDropComesBackAfterOneSecond) {
    Run();
    double start = engine::Time::GetTime();
    queue->UseCoinQueue();
    // The two waits, 0.95 s and 1.05 s in total, bracket the one-second mark.
    Seconds(0.95);
    EXPECT_EQ(queue->GetCoinQueueCount(), 5);
    Seconds(0.1);
    EXPECT_EQ(queue->GetCoinQueueCount(), 6);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].count, 5);
    EXPECT_EQ(changes[1].count, 6);
    EXPECT_NEAR(Since(start, 1), 1.0, 2 * FRAME);
}

TEST_F(CoinQueueRecoverTest, SlotsComeBackInReverseOrderSpacedAsTheyWereUsed) {
    Run();
    double start = engine::Time::GetTime();
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(queue->UseCoinQueue());
        if (i < 5) Frames(6);  // 0.1 s
    }
    // The drops fall at 0 to 0.5 s. The last slot taken returns one second after its own drop, at
    // 1.5 s, and the others follow 0.1 s apart until 2.0 s.
    Seconds(2.5);
    ASSERT_EQ(changes.size(), 12u);
    for (int i = 0; i < 6; ++i) {
        // Entries 0 to 5 are the drops, so the recoveries begin at index 6.
        const Change& back = changes[6 + static_cast<size_t>(i)];
        EXPECT_EQ(back.count, i + 1);
        EXPECT_NEAR(back.time - start, 1.5 + 0.1 * i, 2 * FRAME) << "slot " << i;
    }
}

TEST_F(CoinQueueRecoverTest, TwoDropsApartRecoverTheLaterOneFirst) {
    Run();
    queue->UseCoinQueue();
    Frames(12);  // 0.2 s
    double second = engine::Time::GetTime();
    queue->UseCoinQueue();
    // The second drop takes slot 4, and slot 5 now holds the 0.2 s between the drops. That wait
    // runs after slot 4 is back, so the returns come 1.0 s and 1.2 s after the second drop.
    EXPECT_NEAR(queue->m_slotStates[5].recoveryTimeRemain, 0.2f, 1e-4);
    Seconds(1.3);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes[2].time - second, 1.0, 2 * FRAME);
    EXPECT_NEAR(changes[3].time - second, 1.2, 2 * FRAME);
}

TEST_F(CoinQueueRecoverTest, ContinuousTappingOnAnEmptyQueueDropsAboutOneCoinPerSecond) {
    Run();
    int drops = 0;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds, a tap every frame
        drops += queue->UseCoinQueue();
        Frames(1);
    }
    // Six coins are ready at the start and about one more comes back in each of the ten seconds,
    // which gives 15 or 16 drops.
    EXPECT_GE(drops, 6 + 9);
    EXPECT_LE(drops, 6 + 10);
}

TEST_F(CoinQueueRecoverTest, NoSlotRecoversWhileGameTimeStandsStill) {
    Run();
    queue->UseCoinQueue();
    // Frames still run at scale 0, but game time does not advance, so the whole second is still
    // due when the scale returns to 1.
    engine::Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(queue->GetCoinQueueCount(), 5);
    engine::Time::SetTimeScale(1);
    Seconds(1.05);
    EXPECT_EQ(queue->GetCoinQueueCount(), 6);
}

TEST_F(CoinQueueRecoverTest, RecoveryStartsOnlyWithTheRunningGame) {
    // A drop is accepted before the game runs, but the two seconds that follow do not count
    // towards its recovery.
    queue->UseCoinQueue();
    Seconds(2);
    EXPECT_EQ(queue->GetCoinQueueCount(), 5);
    Run();
    Seconds(1.05);
    EXPECT_EQ(queue->GetCoinQueueCount(), 6);
}

TEST_F(CoinQueueRecoverTest, RecoveryGoesOnAfterTheNodeIsSwitchedOffAndOn) {
    Run();
    // The game is already running when the node comes back and no new state change follows, so
    // recovery must not depend on seeing one.
    queue->GetNode()->SetActive(false);
    queue->GetNode()->SetActive(true);
    queue->UseCoinQueue();
    Seconds(1.05);
    EXPECT_EQ(queue->GetCoinQueueCount(), 6);
}

TEST_F(CoinQueueRecoverTest, TheAutomationStateShowsTheReadySlots) {
    Run();
    queue->UseCoinQueue();
    queue->UseCoinQueue();
    auto section = engine::AutomationServer::State()["coinQueue"];
    EXPECT_EQ(section["ready"], 4);
    EXPECT_EQ(section["slots"].size(), 6u);
    // The drops took slots 5 and 4, so index 4 is the second one emptied.
    EXPECT_EQ(section["slots"][4]["isEmpty"], true);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
