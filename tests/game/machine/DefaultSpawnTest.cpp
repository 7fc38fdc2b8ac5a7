/*
 * Covers the starting layout that DefaultSpawn puts on the table: a grid of gold coins sized by
 * the region's width and depth, plus six special items in a row in front of it. The spawn calls
 * return how many items they made, and the items are then read back from the item manager's
 * on-board list. ClearScene takes them all away again.
 */
#include "game/machine/DefaultSpawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/machine/ExpCoin.h"
#include "game/machine/PrizeItem.h"
#include "tests/game/machine/Machine3Fixture.h"

namespace TavrelGame::GameShuvel {
namespace {

class DefaultSpawnTest : public machine_test::Machine3Fixture {
protected:
    void SetUp() override {
        Machine3Fixture::SetUp();
        engine::Node* node = MakeNode("DefaultSpawn");
        node->SetPosition({0, 0.07f, 1});
        spawn = node->AddComponent<DefaultSpawn>();
    }
    std::vector<GameItem*> Items() const {
        std::vector<GameItem*> out;
        for (GameItem* item : parts.itemManager->GetOnBoardItemList())
            out.push_back(item);
        return out;
    }

    DefaultSpawn* spawn = nullptr;
};

TEST_F(DefaultSpawnTest, TheGridRunsOutFromTheCentreInRowsOfCoinWidthAndPadding) {
    // 2 x 2 with coins of radius 0.5 and 0.1 padding: rows at z = 0 and 1.1, one coin each side of x = 0.
    EXPECT_EQ(spawn->SpawnGoldCoinGrid(0.07f), 4);
    std::vector<engine::Vector3> at;
    for (GameItem* item : Items()) {
        EXPECT_EQ(item->m_itemType(), GameItemType::GoldCoin);
        EXPECT_TRUE(item->m_isOnBoard());
        at.push_back(item->GetNode()->GetPosition());
    }
    // Row by row, and from negative to positive x within a row. The comparison goes by index, so
    // it also pins down the order in which coins are registered.
    std::vector<engine::Vector3> expected = {
        {-0.55f, 0.07f, 0}, {0.55f, 0.07f, 0}, {-0.55f, 0.07f, 1.1f}, {0.55f, 0.07f, 1.1f}};
    // Stops here on a wrong count, because the loop below would read past the end of the expected
    // list.
    ASSERT_EQ(at.size(), expected.size());
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_LT(engine::Vector3::Distance(at[i], expected[i]), 1e-4f) << i;
}

TEST_F(DefaultSpawnTest, AWiderRegionFillsMoreColumnsAndRows) {
    spawn->_regionWidth = 9;
    // Eight columns times six rows give 48. Rows are 1.1 apart, so the sixth lies 5.5 from the
    // first and a seventh, at 6.6, would exceed the depth of 6.2.
    spawn->_regionDeep = 6.2f;
    // x at ±0.55, ±1.65, ±2.75, ±3.85; six rows.
    EXPECT_EQ(spawn->SpawnGoldCoinGrid(0.07f), 48);
}

TEST_F(DefaultSpawnTest, TheSpecialsComeInFrontOfTheGridWithoutStartingInsideEachOther) {
    // Four grid coins from the default region and the six specials counted by type below.
    EXPECT_EQ(spawn->SpawnDefaultGoldCoin(), 4 + 6);
    std::map<GameItemType, int> types;
    std::vector<GameItem*> specials;
    for (GameItem* item : Items()) {
        // A type seen for the first time starts at 0 in the map, so a missing special reads as 0
        // further down and fails its check.
        ++types[item->m_itemType()];
        if (item->m_itemType() != GameItemType::GoldCoin) specials.push_back(item);
    }
    EXPECT_EQ(types[GameItemType::RedCoin], 1);
    EXPECT_EQ(types[GameItemType::DrawCoin], 1);
    EXPECT_EQ(types[GameItemType::RainCoin], 1);
    EXPECT_EQ(types[GameItemType::SilverBurstCoin], 1);
    EXPECT_EQ(types[GameItemType::ExpCoin], 1);
    EXPECT_EQ(types[GameItemType::Prize], 1);
    for (GameItem* item : specials) {
        // One unit in front of the row after the grid: z = 1.1 + 1.1 - 1.
        EXPECT_NEAR(item->GetNode()->GetPosition().z, 1.2f, 1e-4f);
        if (auto* exp = dynamic_cast<ExpCoin*>(item)) {
            EXPECT_EQ(exp->m_expType(), ExpType::Exp15);
        }
        if (auto* prize = dynamic_cast<PrizeItem*>(item)) {
            EXPECT_EQ(prize->m_prizeName, PrizeName::Prize_3);
            // The prize must have settled on an actual colour by the time it lies on the table.
            EXPECT_NE(prize->m_color(), PrizeColor::Random);
        }
    }
    // No two specials at one point.
    for (size_t i = 0; i < specials.size(); ++i) {
        // Starting at i + 1 compares each pair once, 15 pairs for six items. They all share one z,
        // so the distance has to come from x or y.
        for (size_t j = i + 1; j < specials.size(); ++j) {
            EXPECT_GT(engine::Vector3::Distance(specials[i]->GetNode()->GetPosition(),
                                                specials[j]->GetNode()->GetPosition()),
                      0.15f);
        }
    }
}

TEST_F(DefaultSpawnTest, ClearSceneEmptiesTheTable) {
    spawn->SpawnDefaultGoldCoin();
    ASSERT_GT(OnBoardCount(), 0);
    spawn->ClearScene();
    EXPECT_EQ(OnBoardCount(), 0);
    // The table must also stay empty once frames run, not just straight after the call.
    Frames(2);
    EXPECT_EQ(OnBoardCount(), 0);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
