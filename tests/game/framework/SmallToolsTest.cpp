/*
 * Checks two small helpers: the random draw with its chance test, and the mapping between
 * EntityName values and their strings. The chance tests either replace the value source with a
 * fixed draw, to hit exact boundaries, or seed the real generator and look at the spread of many
 * draws. The name tests go from enumerator to string and back, then try strings that must be
 * refused.
 */
#include <gtest/gtest.h>

#include "game/framework/EntityNameUtil.h"
#include "game/framework/RandomHelper.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

class ProbabilityTest : public ::testing::Test {
protected:
    // The value source is shared static state, so a fixed draw left in place would leak into tests
    // that run later.
    void TearDown() override { RandomHelper::SetValueSource(nullptr); }
    bool With(float drawn, float p) {
        RandomHelper::SetValueSource([drawn] { return drawn; });
        return RandomHelper::Probability(p);
    }
};

// The comparison is inclusive: a draw of 0 passes a chance of 0 and a draw of 1 passes a chance of
// 1, while 1e-7 already fails against 0. A negative chance fails even for the lowest draw.
TEST_F(ProbabilityTest, SucceedsWhenTheDrawIsAtMostTheChance) {
    struct Case {
        float drawn, p;
        bool expected;
    };
    for (Case c :
         {Case{0.0f, 0.0f, true}, Case{1e-7f, 0.0f, false}, Case{1.0f, 1.0f, true}, Case{0.5f, 0.5f, true},
          Case{0.5000001f, 0.5f, false}, Case{0.0f, -0.01f, false}, Case{1.0f, 0.9999f, false}})
        EXPECT_EQ(With(c.drawn, c.p), c.expected) << c.drawn << " vs " << c.p;
}

TEST_F(ProbabilityTest, TheDrawCoversBothEndsAndNothingOutside) {
    RandomHelper::Seed(7);
    // The starting values are the wrong way round on purpose, so the first draw replaces both
    // unless it sits exactly on an end.
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = RandomHelper::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v), high = std::max(high, v);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(RandomHelper::Probability(1.0f));
        EXPECT_FALSE(RandomHelper::Probability(-0.5f));
    }
}

TEST(EntityNameUtilTest, NamesAndEnumeratorsMapBothWays) {
    EXPECT_EQ(EntityNameUtil::EntityNameGetString(EntityName::GoldCoin), "GoldCoin");
    EXPECT_EQ(EntityNameUtil::EntityNameGetString(EntityName::GemCoinCollectEffect), "GemCoinCollectEffect");
    EXPECT_EQ(EntityNameUtil::EntityNameGetString(EntityName::None), "None");
    for (int i = 0; i < static_cast<int>(EntityName::End); ++i) {
        auto name = static_cast<EntityName>(i);
        EXPECT_EQ(EntityNameUtil::NameToEntityName(EntityNameUtil::EntityNameGetString(name)), name);
    }
}

class EntityNameUtilLogTest : public testing_support::EngineTest {};

TEST_F(EntityNameUtilLogTest, AnUnknownOrMiscasedNameIsAnError) {
    EXPECT_FALSE(EntityNameUtil::NameToEntityName("goldcoin"));
    // End is a real enumerator that bounds the loop above, yet its name is refused like an unknown
    // one.
    EXPECT_FALSE(EntityNameUtil::NameToEntityName("End"));
    EXPECT_FALSE(EntityNameUtil::NameToEntityName(""));
    EXPECT_TRUE(Logged("Requested value 'goldcoin' was not found in EntityName"));
}

}  // namespace
}  // namespace TavrelGame
