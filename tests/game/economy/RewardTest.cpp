// The reward lists: shuffle bags that give each entry exactly as often as its
// weight over a cycle, built for the player's level and locks, and the
// authored lists themselves.
#include "game/economy/Reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/economy/RewardDB.h"
#include "game/economy/ShuffleBag.h"
#include "game/framework/RandomHelper.h"
#include "game/storage/GameData.h"
#include "tests/game/support/PlayerFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

// Builds a list entry whose own name and object name are the same, so a draw can be told by
// m_name. Level 0, the default, keeps an entry open to the players used below, down to level 1.
RewardData Entry(const std::string& name, float weight, int level = 0) {
    RewardData d;
    d.m_name = name;
    d.m_weight = weight;
    d.m_requireLevel = level;
    d.m_object.m_name = name;
    return d;
}

// The fixed seed makes the draws repeatable. Weights 3 and 1 put four copies in the bag, so every
// four draws are one full cycle and must hold exactly three a and one b, in whatever order.
TEST(ShuffleBagTest, EveryCycleGivesEachEntryAsOftenAsItWasAdded) {
    RandomHelper::Seed(3);
    ShuffleBag<char> bag;
    bag.Add('a', 3);
    bag.Add('b', 1);
    ASSERT_EQ(bag.Count(), 4u);
    for (int cycle = 0; cycle < 50; ++cycle) {
        std::map<char, int> seen;
        for (int i = 0; i < 4; ++i)
            ++seen[bag.NextItem()];
        EXPECT_EQ(seen['a'], 3) << "cycle " << cycle;
        EXPECT_EQ(seen['b'], 1) << "cycle " << cycle;
    }
}

// Entry 4 is added last and so stands at the cursor. Forty seeds are tried because a plain random
// pick among five would give 4 first about one time in five, which a single seed could miss.
TEST(ShuffleBagTest, TheEntryAtTheCursorIsNeverTheFirstDrawOfACycle) {
    // The bag's last entry stands at the cursor when a cycle starts.
    for (uint32_t seed = 0; seed < 40; ++seed) {
        RandomHelper::Seed(seed);
        ShuffleBag<int> bag;
        for (int i = 0; i < 5; ++i)
            bag.Add(i, 1);
        EXPECT_NE(bag.NextItem(), 4) << "seed " << seed;
    }
    // A draw of exactly 1 (the top of the range) still picks inside the bag, and the cycle stays whole.
    RandomHelper::SetValueSource([] { return 1.0f; });
    ShuffleBag<int> bag;
    bag.Add(7, 2);
    bag.Add(8, 1);
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::map<int, int> seen;
        for (int i = 0; i < 3; ++i)
            ++seen[bag.NextItem()];
        EXPECT_EQ(seen, (std::map<int, int>{{7, 2}, {8, 1}}));
    }
    // The value source is shared by the whole program. Left in place, it would make later tests
    // draw 1 every time.
    RandomHelper::SetValueSource(nullptr);
}

class RewardTest : public game_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The record is written before LoadPlayer runs, so the player comes up at level 3, the
        // level the tests below start from.
        WritePlayerRecord(R"({"level":3})");
        {
            engine::BuildScope scope;
            MakePlayerAndState();
            data = MakeNode("GameData")->AddComponent<GameData>();
        }
        LoadPlayer();
        data->Load();
        RandomHelper::Seed(11);
    }
    // Draws as many items as the bag holds, which is one whole cycle, and counts them by name.
    // GetShuffleBag is asked each time because that call is where the bag is built again after a
    // level change. An entry left out of the bag has no key in the result, so comparing whole maps
    // also proves what is absent.
    std::map<std::string, int> Cycle(Reward& reward) {
        ShuffleBag<RewardData>& bag = reward.GetShuffleBag();
        std::map<std::string, int> seen;
        for (size_t i = 0; i < bag.Count(); ++i)
            ++seen[bag.NextItem().m_name];
        return seen;
    }
    GameData* data = nullptr;
};

TEST_F(RewardTest, WeightsAreWholeCopiesAndAnOverlargeOneIsUsedAfterAnError) {
    Reward reward;
    // Only whole copies count: 3 gives three, 0.9 gives none, -2 gives none, and 150 is over the
    // limit but still gives all 150. One cycle is therefore 153 draws.
    reward.m_rewardList = {Entry("three", 3), Entry("almost one", 0.9f), Entry("many", 150),
                           Entry("none", -2)};
    // The mark is taken before the first GetShuffleBag, since the error is logged while the bag is
    // built.
    size_t mark = LogMark();
    std::map<std::string, int> seen = Cycle(reward);
    EXPECT_EQ(seen, (std::map<std::string, int>{{"three", 3}, {"many", 150}}));
    std::vector<std::string> logs = LogsSince(mark);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Weight too big many"), 1);
}

TEST_F(RewardTest, TheBagHoldsTheEntriesOfThePlayersLevelAndIsBuiltAgainWhenItChanges) {
    Reward reward;
    // At level 3 the second entry is out and a cycle is one draw. At level 4 its two copies join,
    // making three.
    reward.m_rewardList = {Entry("any", 1), Entry("from 4", 2, 4)};
    EXPECT_EQ(Cycle(reward), (std::map<std::string, int>{{"any", 1}}));
    EXPECT_EQ(reward.m_lastPlayerLevel(), 3);
    player->m_playerData()->level = 4;
    EXPECT_EQ(Cycle(reward), (std::map<std::string, int>{{"any", 1}, {"from 4", 2}}));

    // With m_ignorePlayerLevel false the first bag is kept. It is built at level 1 with "any"
    // alone, and level 9 does not bring in "from 4".
    Reward fixed;
    fixed.m_ignorePlayerLevel = false;
    fixed.m_rewardList = reward.m_rewardList;
    player->m_playerData()->level = 1;
    EXPECT_EQ(Cycle(fixed), (std::map<std::string, int>{{"any", 1}}));
    player->m_playerData()->level = 9;
    EXPECT_EQ(Cycle(fixed), (std::map<std::string, int>{{"any", 1}})) << "built once, never again";
}

TEST_F(RewardTest, ALockedEntryStaysOutUntilUnlockedInTheSettings) {
    struct Case {
        bool canLock, defaultLocked;
        const char* stored;  // "", "true" or "false"
        bool locked;
    };
    // An entry that cannot be locked is open whatever its default says. For one that can, the
    // stored value decides, and the default counts only when nothing is stored.
    const Case cases[] = {
        {false, true, "", false},   {true, false, "", false},     {true, true, "", true},
        {true, true, "true", true}, {true, true, "false", false},
    };
    for (const Case& c : cases) {
        RewardData d = Entry("Reward_Lock_Test", 1);
        d.m_canLocked = c.canLock;
        d.m_defaultLocked = c.defaultLocked;
        // The rows share one settings key, so the value left by the row before is blanked first.
        data->SetValue(d.m_name, SettingValue());
        if (*c.stored) data->SetValue(d.m_name, std::string(c.stored) == "true");
        EXPECT_EQ(d.IsLocked(), c.locked) << c.canLock << c.defaultLocked << c.stored;
    }
    RewardData d = Entry("Reward_Lock_Test", 1);
    d.m_canLocked = d.m_defaultLocked = true;
    data->SetValue(d.m_name, SettingValue());
    Reward reward;
    reward.m_rewardList = {d, Entry("open", 1)};
    EXPECT_EQ(Cycle(reward), (std::map<std::string, int>{{"open", 1}}));
    // The list holds its own copy of d. Unlocking d still reaches that copy, because the lock
    // state is kept in the settings under the name and not in the entry.
    d.UnLocked();
    EXPECT_FALSE(d.IsLocked());
    player->m_playerData()->level = 4;  // a new level builds the bag again
    EXPECT_EQ(Cycle(reward), (std::map<std::string, int>{{"open", 1}, {"Reward_Lock_Test", 1}}));
}

// The shipped lists hold an entry for a new player in each list, so no bag is ever empty.
TEST_F(RewardTest, TheAuthoredListsGiveANewPlayerSomethingFromEveryList) {
    // The shared instance is dropped before and after, so lists changed elsewhere are not read
    // here and none stay behind.
    RewardDB::SetInstance(nullptr);
    RewardDB& db = RewardDB::Instance();
    player->m_playerData()->level = 1;
    for (Reward* list : {&db.m_coinAttackReward, &db.m_giftReward, &db.m_levelUpReward}) {
        EXPECT_GT(list->GetShuffleBag().Count(), 0u);
        for (const RewardData& entry : list->m_rewardList) {
            EXPECT_FALSE(entry.m_name.empty());
            // A weight under 1 would give no copy, so the entry could never be drawn.
            EXPECT_GE(entry.m_weight, 1);
            EXPECT_LE(entry.m_weight, Reward::MAX_WEIGHT);
        }
    }
    EXPECT_EQ(db.m_prizeReward.m_object.m_rewardType, RewardType::Prize);
    // The prize weight is a fraction, which as a bag weight would come to no copies at all.
    EXPECT_GT(db.m_prizeReward.m_weight, 0);
    EXPECT_LT(db.m_prizeReward.m_weight, 1);
    RewardDB::SetInstance(nullptr);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
