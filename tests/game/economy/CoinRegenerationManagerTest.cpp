/*
 * Checks how coins come back with time, both during play and for time spent away. Each test writes
 * a player record, builds the player, state and manager, loads the record and usually starts play,
 * then moves game time or raises events. The time to the next coin lives in one of two places: in
 * a running timer, or in the player data while the coins are at the limit. Many tests follow that
 * remainder as it moves from one to the other.
 */
#include "game/economy/CoinRegenerationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "game/economy/AbilityDataDef.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/Constants.h"
#include "game/framework/GameState.h"
#include "tests/game/support/PlayerFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using R = InventoryItemReasonType;

// The player of the start scene, the game state and the regeneration manager
// of the machine scene, with the class-default ability tables (limit 40,
// online interval 30 s, offline interval 540 s at level 0).
class CoinRegenerationManagerTest : public game_test::PlayerFixture {
protected:
    // Starts a game whose player holds `coins` and the stored time left.
    void StartWith(int coins, float regenerationTimeLeft = 0, bool run = true) {
        // The coins are the first of the four virtual items. The record is written before
        // LoadPlayer, which brings it into the player built below.
        WritePlayerRecord(engine::Str(R"({"level":1,"virtualItems":[)", coins,
                                      R"(,0,0,0],"regenerationTimeLeft":)", regenerationTimeLeft, "}"));
        {
            engine::BuildScope scope;
            MakePlayerAndState();
            manager = MakeNode("Regeneration")->AddComponent<CoinRegenerationManager>();
        }
        LoadPlayer();
        // Without this call the game stays short of running, so a test can look at the manager
        // before play starts.
        if (run) StartPlay();
    }
    int Coins() const { return inventory->GetVirtualItem(VirtualItemType::Coin); }
    // The remainder kept in the player data, which is 0 once a timer has taken it over.
    float StoredTimeLeft() const { return player->m_playerData()->regenerationTimeLeft; }
    // Asks the timer itself, because the manager's own getter rounds the time of a running timer.
    float ExactTimeLeft() const {
        return engine::TimerManager::Main().TimeUntilNext(manager->m_coinRegenerationHandle());
    }

    CoinRegenerationManager* manager = nullptr;
};

TEST_F(CoinRegenerationManagerTest, BelowTheLimitOneCoinComesPerInterval) {
    StartWith(10);
    EXPECT_TRUE(manager->IsRegeneratingCoin());
    // The waits bracket the 30 s mark. The further 60 s end at 90.1 s, just after the third coin.
    Seconds(29.9);
    EXPECT_EQ(Coins(), 10);
    Seconds(0.2);
    EXPECT_EQ(Coins(), 11);
    Seconds(60);
    EXPECT_EQ(Coins(), 13);
    EXPECT_EQ(player->m_playerData()->coinFromRegeneration, 3);
}

TEST_F(CoinRegenerationManagerTest, TheCoinThatReachesTheLimitStopsAndTheStoredTimeCarriesTheNextCoin) {
    StartWith(39);
    Seconds(30.05);
    EXPECT_EQ(Coins(), 40);
    EXPECT_FALSE(manager->IsRegeneratingCoin());
    // The limit is reached just as an interval ends, so nearly a whole new interval of 30 s is
    // stored for the next coin.
    EXPECT_NEAR(StoredTimeLeft(), 30, 0.1);
    // Spending below the limit again starts a timer that runs out after the stored time.
    inventory->ChangeVirtualItem(VirtualItemType::Coin, -1, R::PlayerDrop);
    EXPECT_TRUE(manager->IsRegeneratingCoin());
    // The stored time is cleared when the timer takes it over, so it cannot shorten a second coin.
    EXPECT_EQ(StoredTimeLeft(), 0);
    EXPECT_NEAR(ExactTimeLeft(), 30, 0.1);
}

TEST_F(CoinRegenerationManagerTest, ReachingTheLimitMidIntervalKeepsThePartLeftForLater) {
    StartWith(38);
    Seconds(10);
    // Ten of the 30 s have passed and 38 + 2 reaches the limit, so 20 s are stored. After the
    // spending below, the next coin takes those 20 s and not a full interval.
    inventory->ChangeVirtualItem(VirtualItemType::Coin, 2, R::Collected);
    EXPECT_FALSE(manager->IsRegeneratingCoin());
    EXPECT_NEAR(StoredTimeLeft(), 20, 0.05);
    inventory->ChangeVirtualItem(VirtualItemType::Coin, -5, R::PlayerDrop);
    Seconds(19.9);
    EXPECT_EQ(Coins(), 35);
    Seconds(0.2);
    EXPECT_EQ(Coins(), 36);
}

TEST_F(CoinRegenerationManagerTest, AtOrAboveTheLimitTheGameStartsIdle) {
    StartWith(40);
    EXPECT_FALSE(manager->IsRegeneratingCoin());
    Seconds(60);
    EXPECT_EQ(Coins(), 40);
}

TEST_F(CoinRegenerationManagerTest, TheStoredTimeLeftShortensTheFirstCoinButNeverLengthensIt) {
    // Pairs of stored time and expected first wait: 12 is used as it is, 0 and -4 give the full
    // interval, and 45 is cut to 30.
    const std::pair<float, float> cases[] = {{12, 12}, {0, 30}, {-4, 30}, {45, 30}};
    for (auto [stored, firstCoin] : cases) {
        StartWith(10, stored);
        EXPECT_NEAR(ExactTimeLeft(), firstCoin, 0.05) << stored;
        EXPECT_EQ(StoredTimeLeft(), 0) << stored;
        // Each case builds its own player, state and manager, so this case's nodes are destroyed
        // and a frame passes before the next StartWith.
        engine::Object::Destroy(player->GetNode());
        engine::Object::Destroy(state->GetNode());
        engine::Object::Destroy(manager->GetNode());
        Frames(1);
    }
}

TEST_F(CoinRegenerationManagerTest, NothingRegeneratesBeforeTheGameRuns) {
    StartWith(10, 0, false);
    EXPECT_FALSE(manager->IsRegeneratingCoin());
    StartPlay();
    EXPECT_TRUE(manager->IsRegeneratingCoin());
}

TEST_F(CoinRegenerationManagerTest, TheOfflineRewardIsOneCoinPerOfflineIntervalUpToTwenty) {
    StartWith(10);
    // Only whole intervals of 540 s count: 10000 / 540 gives 18 with 280 s over. 20000 s would
    // give 37 but is capped at 20, and a negative absence gives 0.
    const std::pair<int, int> cases[] = {{539, 0},    {540, 1},    {10000, 18},
                                         {10800, 20}, {20000, 20}, {-300, 0}};
    for (auto [seconds, coins] : cases) {
        // The calls share one manager, so each result must replace the one before: the final -300
        // turns 20 back into 0.
        manager->UpdateOfflineReward(seconds);
        EXPECT_EQ(manager->GetCoinGainWhileOffline(), coins) << seconds;
    }
    EXPECT_EQ(Coins(), 10) << "computing pays nothing";
}

TEST_F(CoinRegenerationManagerTest, TheOfflineRewardLogsItsInputsAndResult) {
    StartWith(10);
    // The mark limits the comparison to the lines written by the call that follows.
    size_t mark = LogMark();
    manager->UpdateOfflineReward(10000);
    EXPECT_EQ(LogsSince(mark),
              (std::vector<std::string>{"Offline second 10000", "Offline regeneration rate 540",
                                        "Gain 18 while offline"}));
}

TEST_F(CoinRegenerationManagerTest, AnAbsenceOfZeroLeavesTheLastRewardAsItWas) {
    StartWith(10);
    manager->UpdateOfflineReward(1080);
    size_t mark = LogMark();
    // 1080 s earned 2 coins. Zero seconds neither recomputes nor logs, unlike a negative absence,
    // which resets the reward to 0.
    manager->UpdateOfflineReward(0);
    EXPECT_EQ(manager->GetCoinGainWhileOffline(), 2);
    EXPECT_TRUE(LogsSince(mark).empty());
}

TEST_F(CoinRegenerationManagerTest, AResumePaysThePauseAndKeepsTheTimeToTheNextCoin) {
    StartWith(10);
    Seconds(20);
    // 10000 s pay 18 coins. The total of 28 is still below 40, so the timer goes on with its
    // remaining 10 s.
    GameEvents::OnAppPausedDurationChange(10000);
    EXPECT_EQ(Coins(), 28);
    EXPECT_EQ(player->m_playerData()->coinFromRegeneration, 18);
    EXPECT_TRUE(manager->IsRegeneratingCoin());
    EXPECT_NEAR(ExactTimeLeft(), 10, 0.05);
}

TEST_F(CoinRegenerationManagerTest, AResumeWhileIdlePaysEvenAboveTheLimitAndStaysIdle) {
    StartWith(35);
    // 35 + 65 makes 100, which stops the timer. The 20 coins for the pause are still added in
    // full, since the limit governs the timer and not the payment.
    inventory->ChangeVirtualItem(VirtualItemType::Coin, 65, R::BuyFromShop);
    ASSERT_FALSE(manager->IsRegeneratingCoin());
    GameEvents::OnAppPausedDurationChange(20000);
    EXPECT_EQ(Coins(), 120);
    EXPECT_FALSE(manager->IsRegeneratingCoin());
}

TEST_F(CoinRegenerationManagerTest, OfflineCoinsThatCrossTheLimitStopTheTimer) {
    StartWith(30);
    // 30 coins plus the capped 20 pass the limit, so the timer stops and its remainder goes to the
    // player data.
    GameEvents::OnAppPausedDurationChange(20000);
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(manager->IsRegeneratingCoin());
    EXPECT_GT(StoredTimeLeft(), 0);
}

TEST_F(CoinRegenerationManagerTest, TheTimeLeftIsRoundedHalfToEven) {
    StartWith(10);
    // Frames of a quarter second keep the clock exact.
    Frames(110, 0.25);  // 27.5 s: 2.5 s left
    // Both cases are exact ties: 2.5 goes down to 2 and 3.5 up to 4, where rounding halves up
    // would give 3 and 4.
    EXPECT_EQ(manager->GetCoinRegenerationTimeLeft(), 2);
    StartWith(10);
    Frames(106, 0.25);  // 26.5 s: 3.5 s left
    EXPECT_EQ(manager->GetCoinRegenerationTimeLeft(), 4);
}

TEST_F(CoinRegenerationManagerTest, WithoutATimerTheStoredTimeLeftIsReported) {
    StartWith(50, 17.5f);
    // 50 coins are above the limit, so no timer runs and the stored value comes back unrounded.
    EXPECT_EQ(manager->GetCoinRegenerationTimeLeft(), 17.5f);
}

TEST_F(CoinRegenerationManagerTest, AnIntervalAbilityChangeRestartsTheTimerWithTheTimeLeft) {
    StartWith(10);
    Seconds(5);
    // One of each of the four colours brings the interval ability to level 1. The running wait
    // keeps its 25 s, and only the coin after it uses the new interval.
    for (const char* colour : {"0", "1", "2", "3"})
        inventory->ChangeItem(std::string("Prize_4#") + colour, 1, R::Collected);
    EXPECT_TRUE(manager->IsRegeneratingCoin());
    EXPECT_NEAR(ExactTimeLeft(), 25, 0.05);
    Seconds(25.05);
    EXPECT_EQ(Coins(), 11);
    // The new interval of 31 s began at the 25 s mark, 0.05 s ago.
    EXPECT_NEAR(ExactTimeLeft(), 31 - 0.05, 0.05) << "the interval of level 1";
}

TEST_F(CoinRegenerationManagerTest, ALimitAbilityChangeWaitsForTheNextCoinChange) {
    StartWith(40);
    for (const char* colour : {"0", "1", "2", "3"})
        inventory->ChangeItem(std::string("Prize_2#") + colour, 1, R::Collected);
    EXPECT_FALSE(manager->IsRegeneratingCoin()) << "the limit is now 45, but nothing changed the coins";
    // A change of 0 leaves 40 coins but still makes the manager compare them with the new limit of
    // 45.
    inventory->ChangeVirtualItem(VirtualItemType::Coin, 0, R::Collected);
    EXPECT_TRUE(manager->IsRegeneratingCoin());
}

TEST_F(CoinRegenerationManagerTest, ADisabledManagerIgnoresCoinChangesAndADestroyedOneLeavesNoTimer) {
    StartWith(45);
    manager->SetEnabled(false);
    // 35 coins are below the limit, yet the disabled manager starts no timer. After it is enabled
    // again, the next change, to 34, does.
    inventory->ChangeVirtualItem(VirtualItemType::Coin, -10, R::PlayerDrop);
    EXPECT_FALSE(manager->IsRegeneratingCoin());
    manager->SetEnabled(true);
    inventory->ChangeVirtualItem(VirtualItemType::Coin, -1, R::PlayerDrop);
    ASSERT_TRUE(manager->IsRegeneratingCoin());
    engine::Object::Destroy(manager->GetNode());
    Frames(1);
    // Longer than one interval, so a timer that outlived its manager would have paid a coin by
    // now.
    Seconds(31);
    EXPECT_EQ(Coins(), 34);
}

TEST_F(CoinRegenerationManagerTest, TheAutomationStateShowsWhetherItRunsAndTheTimeLeft) {
    StartWith(10);
    Seconds(10);
    auto section = engine::AutomationServer::State()["regeneration"];
    EXPECT_EQ(section["running"], true);
    EXPECT_EQ(section["timeLeft"], 20);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
