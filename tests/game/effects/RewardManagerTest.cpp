// The reward manager on the machine: what each kind of reward drops or pays,
// the coin attack with its occasional prize, and the level-up reward drawn a
// level ahead and paid when the level comes.
#include "game/effects/RewardManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/economy/GameEvents.h"
#include "game/economy/RewardDB.h"
#include "game/framework/Finder.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/ExpCoin.h"
#include "game/machine/PrizeEntityBuild.h"
#include "game/prizes/PrizeManager.h"
#include "tests/game/effects/EffectsFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::EffectsFixture;

RewardObject Object(RewardType type, EntityName coin = EntityName::GoldCoin, const char* name = "") {
    RewardObject o;
    o.m_rewardType = type;
    o.m_coinType = coin;
    o.m_name = name;
    return o;
}

// The weight has two uses in these tests: a share among the entries of a list, and for
// m_prizeReward the chance of the prize itself.
RewardData Entry(const RewardObject& object, float weight) {
    RewardData d;
    d.m_object = object;
    d.m_name = object.m_name;
    d.m_weight = weight;
    return d;
}

// Starts each test with an empty reward database, so a test fills in just the lists it wants drawn
// from. `shown` collects the name of each next level-up reward announced, in order, with "none"
// for a null one.
class RewardManagerTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        db = std::make_shared<RewardDB>();
        RewardDB::SetInstance(db);
        rewards = RewardManager::Instance();
        queue = parts.dropQueue;
        GameEvents::m_onSetupNextLevelUpRewardEvent.Subscribe(
            this, [this](RewardObject* next) { shown.push_back(next ? next->m_name : "none"); });
    }
    // The event, the random source and the database instance are global and outlive the fixture.
    // They are released before the scene goes, so that no later call reaches this object or a draw
    // fixed by one test.
    void TearDown() override {
        GameEvents::m_onSetupNextLevelUpRewardEvent.Unsubscribe(this);
        RandomHelper::SetValueSource({});
        RewardDB::SetInstance(nullptr);
        EffectsFixture::TearDown();
    }
    // The names of the tasks queued since `from` tasks were waiting.
    std::vector<std::string> QueuedSince(size_t from) const {
        // `from` is an index into the waiting list, so this holds only while no task has left its
        // front. Take the size, act and read back without stepping a frame in between.
        std::vector<std::string> names;
        for (size_t i = from; i < queue->m_dropTasks().size(); ++i)
            names.push_back(queue->m_dropTasks()[i]->Name);
        return names;
    }
    int Gems() const { return inventory->GetVirtualItem(VirtualItemType::Gem); }
    // Writes the level straight into the player's record instead of earning it with AddExp, so a
    // test can pick a level without going through the level-ups before it.
    void SetLevel(int level) { player->m_playerData()->level = level; }

    std::shared_ptr<RewardDB> db;
    RewardManager* rewards = nullptr;
    ItemDropQueue* queue = nullptr;
    std::vector<std::string> shown;
};

TEST_F(RewardManagerTest, EachKindOfRewardBecomesItsDropsOrGems) {
    using V = std::vector<std::string>;
    // One row per call of DoReward. `tasks` is the exact list of task names expected in the queue,
    // and `gems` the change in the player's gems. A coin reward queues one task per coin, so an
    // amount of 2 gives two names, while gems are paid at once and queue nothing. The rows with no
    // tasks and 0 gems are kinds for which neither happens.
    struct Case {
        const char* what;
        RewardObject object;
        int amount;
        bool convertExisting;
        bool output;
        V tasks;
        int gems;
    } cases[] = {
        {"coins",
         Object(RewardType::Coin, EntityName::SilverCoin),
         2,
         false,
         true,
         {"DropCoin", "DropCoin"},
         0},
        {"coins converted",
         Object(RewardType::Coin, EntityName::WallCoin),
         2,
         true,
         false,
         {"ConvertCoin", "ConvertCoin"},
         0},
        // A giant coin always falls with its earthquake, never converted, never into the output region.
        {"giant converted",
         Object(RewardType::Coin, EntityName::GiantGoldCoin),
         1,
         true,
         false,
         {"DropGiantGoldCoin"},
         0},
        {"giant to output",
         Object(RewardType::Coin, EntityName::GiantGoldCoin),
         1,
         false,
         true,
         {"DropGiantGoldCoin"},
         0},
        // These four ignore the amount.
        {"shower", Object(RewardType::CoinShowerEffect), 3, false, false, {"CoinShowerEffect"}, 0},
        {"prize", Object(RewardType::Prize), 2, false, false, {"DropRandomPrize"}, 0},
        {"bonus box", Object(RewardType::BonusBox), 2, false, false, {"DropBonusBox"}, 0},
        {"silver burst", Object(RewardType::SilverBurstEffect), 5, false, false, {"SilverBurstEffect"}, 0},
        {"gems", Object(RewardType::AddGem), 5, false, false, {}, 5},
        {"puzzle", Object(RewardType::Puzzle), 1, false, false, {}, 0},
        {"regeneration limit", Object(RewardType::CoinRegenLimit), 1, false, false, {}, 0},
        {"one more spin", Object(RewardType::SpinOneMore), 1, false, false, {}, 0},
        {"thank you", Object(RewardType::ThankYou), 1, false, false, {}, 0},
        {"random gift box", Object(RewardType::RandomGiftbox), 1, false, false, {}, 0},
    };
    for (const Case& c : cases) {
        // No frame runs in this loop, so the tasks of earlier rows stay queued; the size taken
        // here cuts them off from this row's.
        size_t before = queue->m_dropTasks().size();
        int gems = Gems();
        rewards->DoReward(c.object, c.amount, c.convertExisting, c.output, false);
        EXPECT_EQ(QueuedSince(before), c.tasks) << c.what;
        EXPECT_EQ(Gems() - gems, c.gems) << c.what;
    }
}

TEST_F(RewardManagerTest, AnExperienceCoinRewardFallsWithItsExperienceKind) {
    RewardObject exp = Object(RewardType::Coin, EntityName::ExpCoin);
    exp.m_expType = ExpType::Exp75;
    std::vector<ExpCoin*> made;
    // The event reports game items of other kinds too; the cast keeps only experience coins.
    GameEvents::m_onCreateGameItemEvent.Subscribe(this, [&](GameItem* item) {
        if (auto* coin = dynamic_cast<ExpCoin*>(item)) made.push_back(coin);
    });
    rewards->DoReward(exp, 1, false, false, false);
    // DoReward only queues the drop. The coin is made once the queue runs it, so the test steps up
    // to 60 frames until the creation event has reported one.
    ASSERT_TRUE(FramesUntil([&] { return !made.empty(); }, 60));
    GameEvents::m_onCreateGameItemEvent.Unsubscribe(this);
    EXPECT_EQ(made.front()->m_expType(), ExpType::Exp75);
}

TEST_F(RewardManagerTest, ACoinAttackTurnsAGoldCoinSilverGrantsItsDrawConvertedAndMaybeAPrize) {
    // With a single entry in the list the draw can't change which reward is granted, so the fixed
    // draw of each case decides only about the prize.
    db->m_coinAttackReward.m_rewardList = {Entry(Object(RewardType::Coin, EntityName::WallCoin, "wall"), 1)};
    db->m_prizeReward = Entry(Object(RewardType::Prize), 0.3f);
    // Draws at the odds win and those just above lose. At level 4 the weight of 0.3 counts double:
    // 0.6 wins and 0.61 loses. From level 5 it counts once: 0.3 wins and 0.31 loses. Below level 4
    // even a draw of 1 wins. The two cases with a prize on the board use draws that would win
    // otherwise, so the board alone explains the missing prize.
    struct Case {
        int level;
        float draw;
        bool prizeOnBoard;
        bool prize;
    } cases[] = {
        {0, 1.0f, false, true},                            // below level 4 the prize is certain
        {3, 1.0f, false, true}, {3, 0.0f, true, false},    // never while a prize lies on the board
        {4, 0.6f, false, true}, {4, 0.61f, false, false},  // twice as likely at level 4
        {5, 0.3f, false, true}, {5, 0.31f, false, false}, {9, 0.3f, true, false},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        GameItem* prize = nullptr;
        if (c.prizeOnBoard) {
            const auto* prizes = Finder::FindObjectInCached<Prize::PrizeManager>();
            ASSERT_NE(prizes, nullptr);
            PrizeEntityBuild build;
            prize = dynamic_cast<GameItem*>(
                TavrelGame::EntityFactory::CreateEntity(prizes->GetRandomPrizeName(), &build));
            ASSERT_NE(prize, nullptr);
            prize->GetNode()->SetPosition({0, 0.2f, 0});
            // Creating the prize is not enough: it is entered among the items on the board, which
            // is where this case needs it to be found.
            parts.itemManager->AddOnBoardGameItem(prize);
        }
        float draw = c.draw;
        // The source is fixed only around the attack, after the prize for the board has been
        // picked and made.
        RandomHelper::SetValueSource([draw] { return draw; });
        size_t before = queue->m_dropTasks().size();
        GameEvents::OnCoinAttack();
        // The first conversion turns a gold coin silver, the second is the drawn wall coin, which
        // converts a coin instead of dropping one. The prize, if won, is queued behind them.
        std::vector<std::string> expected = {"ConvertCoin", "ConvertCoin"};
        if (c.prize) expected.push_back("DropRandomPrize");
        EXPECT_EQ(QueuedSince(before), expected) << "level " << c.level << ", draw " << c.draw;
        RandomHelper::SetValueSource({});
        // Taken away again, or the prize would still block the next case.
        if (prize) TavrelGame::EntityFactory::DestroyEntity(prize);
        Frames(1);
    }
}

TEST_F(RewardManagerTest, TheLevelUpRewardIsDrawnAheadShownAndPaidAtEachNewLevel) {
    // Equal weights leave the draw open on purpose: the test reads the drawn names from `shown`
    // and works out what must be paid, whichever came up.
    db->m_levelUpReward.m_rewardList = {Entry(Object(RewardType::CoinShowerEffect, {}, "shower"), 1),
                                        Entry(Object(RewardType::AddGem, {}, "gem"), 1)};
    rewards->UpdatePlayerLevelUpReward(0);
    ASSERT_TRUE(rewards->m_nextLevelReward().has_value());
    std::string first = rewards->m_nextLevelReward()->m_name;
    EXPECT_EQ(shown, (std::vector<std::string>{first}));

    // A second draw while one is pending is refused.
    size_t mark = LogMark();
    rewards->UpdatePlayerLevelUpReward(0);
    // The refusal logs exactly one error, keeps the pending reward and announces nothing, so
    // `shown` still has one entry.
    EXPECT_EQ(LogsSince(mark), (std::vector<std::string>{"error"}));
    EXPECT_EQ(rewards->m_nextLevelReward()->m_name, first);
    EXPECT_EQ(shown.size(), 1u);

    // Two levels in one gain: the pending reward, a new draw, that one, and a draw again.
    size_t before = queue->m_dropTasks().size();
    int gems = Gems();
    int start = player->m_level();
    // The sum of two levels' requirements, so a single gain passes both and the level-up handling
    // has to run twice.
    player->AddExp(player->m_nextLevelRequiredExp() + Player::GetLevelRequireExp(start + 2));
    ASSERT_EQ(player->m_level(), start + 2);
    // One announcement from the first draw and one after each of the two levels. The first two
    // rewards have been paid by now; the third is still pending.
    ASSERT_EQ(shown.size(), 3u);
    std::vector<std::string> paid = {shown[0], shown[1]};
    // The payment follows from the names: a shower and a gem give one queued task and one gem, two
    // showers give two tasks and no gem.
    size_t showers = static_cast<size_t>(std::count(paid.begin(), paid.end(), "shower"));
    EXPECT_EQ(QueuedSince(before), std::vector<std::string>(showers, "CoinShowerEffect"));
    EXPECT_EQ(Gems() - gems, static_cast<int>(2 - showers));
    EXPECT_EQ(rewards->m_nextLevelReward()->m_name, shown[2]);
    EXPECT_EQ(Posted(SfxName::LevelUp), 2u);
}

// The database is left as SetUp made it, with empty lists. A draw from one gives no reward and
// logs a line, and no next reward is announced, not even a null one, so `shown` stays empty.
TEST_F(RewardManagerTest, AnEmptyListIsNeverDrawnFrom) {
    size_t mark = LogMark();
    rewards->UpdatePlayerLevelUpReward(0);
    EXPECT_FALSE(rewards->m_nextLevelReward().has_value());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(rewards->GetRandomGiftReward(), nullptr);
    EXPECT_EQ(rewards->GetRandomCoinAttackReward(), nullptr);
    std::vector<std::string> logs = LogsSince(mark);
    // One line for each of the three draws above: level-up, gift and coin attack.
    EXPECT_EQ(
        std::count_if(logs.begin(), logs.end(),
                      [](const std::string& line) { return line.find("has nothing to draw") != line.npos; }),
        3);
    // A level-up with nothing to pay and nothing to draw still sounds.
    GameEvents::OnPlayerLevelUp(0, 1);
    EXPECT_EQ(Posted(SfxName::LevelUp), 1u);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
