/*
 * Checks how owned prizes become ability levels and how those levels pick values from the balance
 * tables. Prize counts go into the Inventory, UpdateAbility() or LoadAllAbility() turns them into
 * levels, and each lookup then adds the table entry for its level to a base value. The tables sit
 * in one shared DataDef instance, so a test installs its own with Use() before it looks anything
 * up, and TearDown() clears them again. Levels are worked out only when asked for, so prizes have
 * to be added before the load.
 */
#include "game/economy/AbilityManager.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/Engine.h"
#include "game/economy/Inventory.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

using Ability::DataDef;

class AbilityManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Use(DataDef{});
        // The scope lasts to the end of SetUp(), so both components are on the same node by the
        // time it closes.
        engine::BuildScope scope;
        engine::Node* node = MakeNode("Player");
        inventory = node->AddComponent<Inventory>();
        abilities = node->AddComponent<AbilityManager>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The instance outlives the engine, so without this the tables of one test would still be
        // in force in the next suite.
        DataDef::SetInstance(nullptr);
    }
    // The tables are copied, so changes made to the argument after this call do not reach the
    // manager.
    static void Use(const DataDef& tables) { DataDef::SetInstance(std::make_shared<DataDef>(tables)); }
    // Counts of one prize kind in the colours blue, green, purple, red.
    void Own(int prize, std::array<int, 4> counts) {
        const char* colours[] = {"0", "3", "1", "2"};  // the colour numbers of blue, green, purple, red
        // The counts follow the colour order and not the numbers. Own(1, {3, 2, 5, 2}) gives 3 of
        // Prize_1#0, 2 of Prize_1#3, 5 of Prize_1#1 and 2 of Prize_1#2.
        for (int i = 0; i < 4; ++i)
            inventory->ChangeItem(engine::Str("Prize_", prize, "#", colours[i]),
                                  counts[static_cast<size_t>(i)], InventoryItemReasonType::Collected);
    }

    Inventory* inventory = nullptr;
    AbilityManager* abilities = nullptr;
};

TEST_F(AbilityManagerTest, TheLevelIsTheNumberOfCompleteColourSetsUpToNine) {
    struct Case {
        std::array<int, 4> counts;
        int level;
    };
    // The scarcest colour decides: {3, 2, 5, 2} makes two sets. {12, 10, 11, 10} would make ten
    // but stops at 9, the last table index, and a negative count gives 0 instead of a negative
    // level.
    const Case cases[] = {{{1, 1, 1, 1}, 1}, {{3, 2, 5, 2}, 2}, {{3, 3, 3, 2}, 2}, {{12, 10, 11, 10}, 9},
                          {{4, 0, 4, 4}, 0}, {{0, 0, 0, 0}, 0}, {{-1, 5, 5, 5}, 0}};
    int prize = 1;
    for (const Case& c : cases) {
        Own(prize, c.counts);
        // Prizes are numbered from 1 and abilities from 0, so prize 1 belongs to Ability1, whose
        // value is 0. Each case uses a prize of its own, so their counts cannot mix.
        auto type = static_cast<AbilityType>(prize - 1);
        EXPECT_EQ(abilities->UpdateAbility(type), c.level) << prize;
        EXPECT_EQ(abilities->GetAbilityLevel(type), c.level) << prize;
        ++prize;
    }
}

TEST_F(AbilityManagerTest, LoadingComputesAllTenAbilities) {
    Own(2, {1, 1, 1, 1});
    Own(10, {3, 3, 4, 3});
    abilities->LoadAllAbility();
    EXPECT_EQ(abilities->GetAbilityLevel(AbilityType::Ability1), 0);
    EXPECT_EQ(abilities->GetAbilityLevel(AbilityType::Ability2), 1);
    EXPECT_EQ(abilities->GetAbilityLevel(AbilityType::Ability10), 3);
}

TEST_F(AbilityManagerTest, WithoutPrizesEveryLookupIsTheBasePlusTheFirstEntry) {
    abilities->LoadAllAbility();
    EXPECT_FLOAT_EQ(abilities->GetWallStayTime(), 20);
    EXPECT_EQ(abilities->GetOnlineCoinRegenerationLimit(), 40);
    EXPECT_EQ(abilities->GetOnlineCoinRegenerationInterval(), 30);
    EXPECT_FLOAT_EQ(abilities->GetOfflineRegenerationInterval(), 540);
    EXPECT_EQ(abilities->GetExtraCoinForCoinShower(), 0);
    EXPECT_EQ(abilities->GetSpinWinProbability(), 0);
    EXPECT_EQ(abilities->GetExtraXp(), 0);
    EXPECT_EQ(abilities->GetCoinAfterGiantGoldCoinCount(), 0);
    EXPECT_FLOAT_EQ(abilities->GetGoldCoinTurnToSilverProbability(), 0);
    EXPECT_FLOAT_EQ(abilities->GetSideGiftProbability(), 0);
    EXPECT_FLOAT_EQ(abilities->GetExtraPrizeProbability(), 0);
}

TEST_F(AbilityManagerTest, EachLookupReadsTheLevelOfItsOwnAbility) {
    // Every ability gets a different level, from 0 for prize 1 to 9 for prize 10, so a lookup that
    // used another ability's level would read a different row.
    for (int prize = 1; prize <= 10; ++prize)
        Own(prize, {prize - 1, prize - 1, prize - 1, prize - 1});
    abilities->LoadAllAbility();
    // Ability n is at level n - 1; the class tables at those levels.
    EXPECT_FLOAT_EQ(abilities->GetWallStayTime(), 20);
    // This is the base of 40 plus 5 at level 1. Entries may also lower a value: the offline
    // interval below is 540 - 90 = 450 at level 4.
    EXPECT_EQ(abilities->GetOnlineCoinRegenerationLimit(), 45);
    EXPECT_EQ(abilities->GetExtraCoinForCoinShower(), 2);
    EXPECT_EQ(abilities->GetOnlineCoinRegenerationInterval(), 33);
    EXPECT_FLOAT_EQ(abilities->GetOfflineRegenerationInterval(), 450);
    EXPECT_EQ(abilities->GetSpinWinProbability(), 4);
    EXPECT_EQ(abilities->GetExtraXp(), 7);
    EXPECT_EQ(abilities->GetCoinAfterGiantGoldCoinCount(), 3);
}

TEST_F(AbilityManagerTest, ProbabilitiesAuthoredInPercentAreAnsweredAsFractions) {
    DataDef tables;
    // One set of prize 6 gives level 1, so the sum is 2 + 0.5 = 2.5 percent, answered as 0.025.
    // The other two abilities stay at level 0 and use their first entry.
    tables.m_goldCoinTurnToSilverProbabilityBase = 2;
    tables.m_goldCoinTurnToSilverProbabilityData = {0, 0.5f};
    tables.m_sideGiftProbabilityBase = 10;
    tables.m_giantCoinPrizeProbabilityData = {50};
    Use(tables);
    Own(6, {1, 1, 1, 1});
    abilities->LoadAllAbility();
    EXPECT_FLOAT_EQ(abilities->GetGoldCoinTurnToSilverProbability(), 0.025f);
    EXPECT_FLOAT_EQ(abilities->GetSideGiftProbability(), 0.1f);
    EXPECT_FLOAT_EQ(abilities->GetExtraPrizeProbability(), 0.5f);
}

TEST_F(AbilityManagerTest, AShortTableRepeatsItsLastEntryForHigherLevels) {
    DataDef tables;
    // Five entries cover levels 0 to 4, so level 7 falls back to the last one, 40. A level below
    // zero is held at the first entry in the same way.
    tables.m_extraXPData = {0, 1, 2, 3, 40};
    Use(tables);
    Own(8, {7, 7, 7, 7});
    abilities->LoadAllAbility();
    EXPECT_EQ(abilities->GetExtraXp(), 40);
    EXPECT_EQ(AbilityManager::GetValueFromArray(-3, tables.m_extraXPData), 0);
}

TEST_F(AbilityManagerTest, AMissingTableIsLoggedAndLeavesTheBase) {
    DataDef tables;
    tables.m_coinRegenerationLimitData.clear();
    Use(tables);
    abilities->LoadAllAbility();
    // The mark is set after the load, so only the message from the lookup itself is counted.
    size_t mark = LogMark();
    EXPECT_EQ(abilities->GetOnlineCoinRegenerationLimit(), 40);
    EXPECT_EQ(LogsSince(mark), (std::vector<std::string>{"Invalid array"}));
}

TEST_F(AbilityManagerTest, TheAssetOverridesWhatItSetsAndNullMarksATableMissing) {
    DataDef tables;
    ASSERT_TRUE(
        FromJson(engine::Json::parse(R"({"m_extraXPBase":5,"m_spinWinProbabilityData":null})"), tables));
    EXPECT_EQ(tables.m_extraXPBase, 5);
    EXPECT_TRUE(tables.m_spinWinProbabilityData.empty());
    EXPECT_EQ(tables.m_coinRegenerationlimitBase, 40) << "class default where the asset is silent";
    EXPECT_EQ(tables.m_extraXPData.size(), 10u);
}

TEST_F(AbilityManagerTest, TheShippedTablesHaveAnEntryPerLevel) {
    // Dropping the tables installed by SetUp() makes Instance() supply the shipped ones.
    DataDef::SetInstance(nullptr);
    const DataDef& d = DataDef::Instance();
    for (size_t size : {d.m_wallStayTimeData.size(), d.m_coinRegenerationLimitData.size(),
                        d.m_extraCoinForCoinShowerData.size(), d.m_coinOnlineRegenerationIntervalData.size(),
                        d.m_coinOfflineRegenerationIntervalData.size(), d.m_spinWinProbabilityData.size(),
                        d.m_goldCoinTurnToSilverProbabilityData.size(), d.m_sideGiftProbabilityData.size(),
                        d.m_extraXPData.size(), d.m_coinAfterGiantGoldCoinData.size(),
                        d.m_giantCoinPrizeProbabilityData.size()})
        EXPECT_EQ(size, 10u);
    // Regeneration never stops: every level keeps a positive interval.
    for (size_t level = 0; level < 10; ++level) {
        // The sum is what counts, since an entry may be negative as long as the base outweighs it.
        EXPECT_GT(d.m_coinOnlineRegenerationIntervalBase + d.m_coinOnlineRegenerationIntervalData[level], 0);
        EXPECT_GT(d.m_coinOfflineRegenerationIntervalBase + d.m_coinOfflineRegenerationIntervalData[level],
                  0);
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
