/*
 * Checks that a prize manager holds as many numbered names as its count allows, that random draws
 * come from that list, and that a count of zero yields an empty string.
 */
#include "game/prizes/PrizeManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "game/framework/RandomHelper.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel::Prize {
namespace {

class PrizeManagerTest : public testing_support::EngineTest {
protected:
    PrizeManager* Make(int maxPrizeCount) {
        engine::BuildScope scope;
        auto* manager = MakeNode("Prizes")->AddComponent<PrizeManager>();
        // Assigned while the BuildScope is still open; the tests read the finished list as soon as
        // Make returns.
        manager->m_maxPrizeCount = maxPrizeCount;
        return manager;
    }
};

TEST_F(PrizeManagerTest, BuildsTheIdentifiersUpToItsCountInRisingOrder) {
    PrizeManager* manager = Make(10);
    ASSERT_EQ(manager->m_prizeName.size(), 10u);
    EXPECT_EQ(manager->m_prizeName.front(), "Prize_1");
    EXPECT_EQ(manager->m_prizeName[1], "Prize_2");
    EXPECT_EQ(manager->m_prizeName.back(), "Prize_10");
}

TEST_F(PrizeManagerTest, DrawsOnlyFromItsList) {
    RandomHelper::Seed(7);
    PrizeManager* manager = Make(3);
    std::set<std::string> seen;
    // With three names, 300 even draws miss one of them with a chance of about 3 * (2/3)^300, so
    // comparing whole sets is stable.
    for (int i = 0; i < 300; ++i)
        seen.insert(manager->GetRandomPrizeName());
    EXPECT_EQ(seen, (std::set<std::string>{"Prize_1", "Prize_2", "Prize_3"}));
}

TEST_F(PrizeManagerTest, AnEmptyListDrawsNothing) {
    PrizeManager* manager = Make(0);
    EXPECT_EQ(manager->GetRandomPrizeName(), "");
}

}  // namespace
}  // namespace TavrelGame::GameShuvel::Prize
