/*
 * Checks the table that gives each kind of experience pickup its award and look, and the random
 * choice of a kind. One test walks the shipped table through the shared instance, another loads a
 * small table from JSON to pin down lookup and colour parsing, and the last samples the random
 * choice.
 */
#include "game/economy/ExpDB.h"

#include <gtest/gtest.h>

#include <set>

#include "game/framework/RandomHelper.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

class ExpDBTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The shared instance is cleared before and after each test, so a table used by one test
        // cannot reach another.
        ExpDB::SetInstance(nullptr);
    }
    void TearDown() override {
        ExpDB::SetInstance(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(ExpDBTest, TheShippedTableHasALookForEveryKindIncludingInvalidAndRandom) {
    const ExpDB& db = ExpDB::Instance();
    std::set<std::string> looks;
    // Walks the enum by number, which relies on its values running from 0 to ExpRandom without
    // gaps.
    for (int t = 0; t <= static_cast<int>(ExpType::ExpRandom); ++t) {
        const ExpInfo* info = db.GetExpInfo(static_cast<ExpType>(t));
        ASSERT_NE(info, nullptr) << t;
        EXPECT_GT(info->expCount, 0) << t;
        EXPECT_FALSE(info->material.name.empty()) << t;
        EXPECT_FALSE(info->material.emblem.empty()) << t;
        looks.insert(info->material.name);
    }
    // The set drops duplicates, so seven names mean that no two kinds share a look.
    EXPECT_EQ(looks.size(), 7u);
    const std::pair<ExpType, int> awards[] = {{ExpType::Exp15, 15},
                                              {ExpType::Exp30, 30},
                                              {ExpType::Exp50, 50},
                                              {ExpType::Exp75, 75},
                                              {ExpType::Exp100, 100}};
    for (auto [type, count] : awards)
        EXPECT_EQ(db.GetExpInfo(type)->expCount, count);
}

TEST_F(ExpDBTest, ALookupGivesTheFirstEntryOfItsKindOrNone) {
    ExpDB db;
    // Type 2 is Exp30 and appears twice, so the entry worth 99 must stay hidden behind the one
    // worth 30. Type 5 is Exp100, and Exp15 has no entry.
    ASSERT_TRUE(FromJson(engine::Json::parse(R"({"m_expInfos":[
        {"type":2,"expCount":30,"material":{"name":"a","color":"#FF0000","emblem":"30"}},
        {"type":2,"expCount":99},
        {"type":5,"expCount":100,"material":{"color":"#00FF0080"}}]})"),
                         db));
    ASSERT_NE(db.GetExpInfo(ExpType::Exp30), nullptr);
    EXPECT_EQ(db.GetExpInfo(ExpType::Exp30)->expCount, 30);
    EXPECT_EQ(db.GetExpInfo(ExpType::Exp30)->material.color, engine::Color(1, 0, 0, 1));
    // Eight digits carry alpha in the last two: hex 80 is 128, about 0.502. The six-digit colour
    // above gets an alpha of 1.
    EXPECT_NEAR(db.GetExpInfo(ExpType::Exp100)->material.color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(db.GetExpInfo(ExpType::Exp15), nullptr);
}

TEST_F(ExpDBTest, ARandomKindIsAnyOfInvalidThroughExp100ButNeverRandom) {
    // The fixed seed makes the draws repeatable, and 600 of them average a hundred for each of the
    // six kinds.
    RandomHelper::Seed(99);
    std::set<ExpType> seen;
    for (int i = 0; i < 600; ++i)
        seen.insert(ExpDB::GetRandomExpType());
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.count(ExpType::ExpRandom), 0u);
    EXPECT_EQ(seen.count(ExpType::Invalid), 1u);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
