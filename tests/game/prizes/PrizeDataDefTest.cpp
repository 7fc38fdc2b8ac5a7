/*
 * Pins down the prize catalogue and its static helpers, which join a prize and a colour into a
 * full name, parse that name back, choose the part of the texture for a colour and draw prizes and
 * colours at random. The helpers read one shared catalogue. The fixture empties its place around
 * each test, so a test gets the shipped list unless it installs a small one of its own.
 */
#include "game/prizes/PrizeDataDef.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/framework/RandomHelper.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel::Prize {
namespace {

class PrizeDataDefTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataDef::SetInstance(nullptr);
        // A fixed seed makes the draws the same in each run, so the limits on the counts below
        // can't fail by chance now and then.
        RandomHelper::Seed(1234);
    }
    void TearDown() override {
        // Drops a test's own catalogue, which would otherwise answer in the tests after it.
        DataDef::SetInstance(nullptr);
        EngineTest::TearDown();
    }
    static std::shared_ptr<DataDef> Catalogue(std::initializer_list<PrizeInfo> records) {
        auto def = std::make_shared<DataDef>();
        def->m_prizeInfoList = records;
        // Comes after the list is set, because OnLoad can only work on records that are already
        // there.
        def->OnLoad();
        return def;
    }
};

TEST_F(PrizeDataDefTest, TheShippedCatalogueListsTheTenPrizesInOrderWithNamesToShow) {
    const DataDef& def = DataDef::Instance();
    ASSERT_EQ(def.m_prizeInfoList.size(), 10u);
    std::set<std::string> titles;
    for (int i = 0; i < 10; ++i) {
        const PrizeInfo& info = def.m_prizeInfoList[static_cast<size_t>(i)];
        // The enumerators count from 0 and the identifiers from 1, so position 6 holds Prize_7.
        EXPECT_EQ(static_cast<int>(info.m_name), i);
        EXPECT_EQ(info.m_nameStr, "Prize_" + std::to_string(i + 1));
        EXPECT_FALSE(info.m_modelNameStr.empty());
        EXPECT_FALSE(info.m_desc.empty());
        titles.insert(info.m_modelNameStr);
        const PrizeInfo* byName = DataDef::GetPrizeInfoByPrizeNameStr(info.m_nameStr);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName->m_name, info.m_name);
    }
    // A set drops repeats, so ten entries mean ten different names.
    EXPECT_EQ(titles.size(), 10u) << "every prize has its own display name";
}

struct FullNameCase {
    PrizeName name;
    PrizeColor color;
    const char* fullName;
};

TEST_F(PrizeDataDefTest, AFullNameJoinsTheIdentifierAndTheColourNumberAndParsesBack) {
    // The number after the # is the colour: Blue 0, Purple 1, Red 2, Green 3.
    const FullNameCase cases[] = {
        {PrizeName::Prize_7, PrizeColor::Green, "Prize_7#3"},
        {PrizeName::Prize_3, PrizeColor::Red, "Prize_3#2"},
        {PrizeName::Prize_10, PrizeColor::Blue, "Prize_10#0"},
        {PrizeName::Prize_1, PrizeColor::Purple, "Prize_1#1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataDef::GetPrizeFullName(c.name, c.color), c.fullName);
        // Only the prize is read back; the colour is not part of the answer.
        EXPECT_EQ(DataDef::PrizeFullNameToPrizeName(c.fullName), c.name) << c.fullName;
    }
}

TEST_F(PrizeDataDefTest, ParsingReadsOnlyThePrizePieceIgnoringLetterCase) {
    EXPECT_EQ(DataDef::PrizeFullNameToPrizeName("Prize_10#1"), PrizeName::Prize_10);
    EXPECT_EQ(DataDef::PrizeFullNameToPrizeName("prize_2#1"), PrizeName::Prize_2);
    EXPECT_EQ(DataDef::PrizeFullNameToPrizeName("PRIZE_5"), PrizeName::Prize_5);
    // Reading stops at the first #, so what follows it can be anything. In the case before, there
    // is no # at all and the whole text is the prize.
    EXPECT_EQ(DataDef::PrizeFullNameToPrizeName("Prize_4#whatever#7"), PrizeName::Prize_4);
}

TEST_F(PrizeDataDefTest, AFullNameThatNamesNoPrizeIsNoneAndLogged) {
    // A number past the tenth prize, no number, a letter after the number, and no text at all.
    // Each gives no value and exactly one log line.
    for (const char* bad : {"Prize_11#0", "Prize_#1", "Prize_1x#0", ""}) {
        size_t mark = LogMark();
        EXPECT_FALSE(DataDef::PrizeFullNameToPrizeName(bad).has_value()) << bad;
        EXPECT_EQ(LogsSince(mark).size(), 1u) << bad;
    }
}

TEST_F(PrizeDataDefTest, OnlyNamesStartingWithThePrizePrefixArePrizes) {
    // This test looks only at the start of the name and minds letter case, unlike the parsing
    // above. So Prize_anything passes although no such prize exists, and prize_1#0 does not.
    const std::pair<const char*, bool> cases[] = {
        {"Prize_3#2", true},         {"Prize_anything", true},
        {"PuzzleItem_1_1", false},   {"Coin", false},
        {"prize_1#0", false},        {"", false},
        {"BonusBox_Prize_1", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DataDef::IsPrizeName(name), expected) << name;
}

TEST_F(PrizeDataDefTest, EachColourPaintsItsQuarterOfTheSheet) {
    // The sheet is two by two, so each offset is 0 or half in both directions.
    const std::pair<PrizeColor, engine::Vector2> cases[] = {
        {PrizeColor::Blue, {0, 0}},
        {PrizeColor::Purple, {0, 0.5f}},
        {PrizeColor::Red, {0.5f, 0.5f}},
        {PrizeColor::Green, {0.5f, 0}},
    };
    for (const auto& [color, offset] : cases) {
        engine::Vector2 got = DataDef::PrizeColorToOffset(color);
        EXPECT_EQ(got.x, offset.x);
        EXPECT_EQ(got.y, offset.y);
    }
}

TEST_F(PrizeDataDefTest, RandomIsNoColourForAFullNameOrAnOffset) {
    size_t mark = LogMark();
    EXPECT_EQ(DataDef::GetPrizeFullName(PrizeName::Prize_1, PrizeColor::Random), "");
    engine::Vector2 offset = DataDef::PrizeColorToOffset(PrizeColor::Random);
    // The fallback equals the offset of Blue, so only the log tells the two apart.
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_EQ(offset.y, 0.0f);
    // One line from each of the two calls.
    EXPECT_EQ(LogsSince(mark).size(), 2u);
}

TEST_F(PrizeDataDefTest, RandomColoursAreTheFourRealOnesInAboutEqualShares) {
    std::map<PrizeColor, int> counts;
    for (int i = 0; i < 1000; ++i)
        ++counts[DataDef::GetRandomPrizeColor()];
    EXPECT_EQ(counts.count(PrizeColor::Random), 0u);
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [color, n] : counts) {
        // An equal share of 1000 draws is 250; the limits allow 60 either way.
        EXPECT_GT(n, 190) << static_cast<int>(color);
        EXPECT_LT(n, 310) << static_cast<int>(color);
    }
}

TEST_F(PrizeDataDefTest, ARandomPrizeIsAlwaysOneTheCatalogueLists) {
    PrizeInfo two{PrizeName::Prize_2, "Prize_2", "Two", ""};
    PrizeInfo five{PrizeName::Prize_5, "Prize_5", "Five", ""};
    DataDef::SetInstance(Catalogue({two, five}));
    std::map<PrizeName, int> counts;
    for (int i = 0; i < 400; ++i)
        ++counts[DataDef::GetRandomPrizeName()];
    // Only the two listed prizes turn up. An equal share would be 200 each, so more than 150
    // leaves room for chance.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[PrizeName::Prize_2], 150);
    EXPECT_GT(counts[PrizeName::Prize_5], 150);
}

TEST_F(PrizeDataDefTest, AllTenShippedPrizesCanBeDrawn) {
    std::set<PrizeName> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(DataDef::GetRandomPrizeName());
    // Each prize can expect about 100 of the 1000 draws, so one that is missing here is in
    // practice never drawn.
    EXPECT_EQ(seen.size(), 10u);
}

TEST_F(PrizeDataDefTest, LookupsByPositionUseTheListOrderAndALaterDuplicateWinsByIdentifier) {
    PrizeInfo first{PrizeName::Prize_1, "Prize_1", "Old duck", ""};
    PrizeInfo second{PrizeName::Prize_2, "Prize_2", "Ball", ""};
    PrizeInfo again{PrizeName::Prize_1, "Prize_1", "New duck", ""};
    DataDef::SetInstance(Catalogue({first, second, again}));
    // Prize_2 has the value 1 and stands at position 1 of this list, where the name Ball is found.
    EXPECT_EQ(DataDef::PrizeNameToModelString(PrizeName::Prize_2), "Ball");
    // Two records share the identifier Prize_1, and the later one answers.
    EXPECT_EQ(DataDef::GetPrizeInfoByPrizeNameStr("Prize_1")->m_modelNameStr, "New duck");
}

TEST_F(PrizeDataDefTest, AMissingRecordIsLoggedNotACrash) {
    DataDef::SetInstance(Catalogue({PrizeInfo{PrizeName::Prize_1, "Prize_1", "Duck", ""}}));
    size_t mark = LogMark();
    // Prize_9 has the value 8, far past the end of a list of one, and the answer is a null pointer
    // that callers must check for.
    EXPECT_EQ(DataDef::GetPrizeInfo(PrizeName::Prize_9), nullptr);
    EXPECT_EQ(DataDef::GetPrizeInfoByPrizeNameStr("Prize_9"), nullptr);
    EXPECT_EQ(DataDef::PrizeNameToModelString(PrizeName::Prize_9), "");
    // The identifier equals the enumerator's name, so full names stay right.
    EXPECT_EQ(DataDef::GetPrizeFullName(PrizeName::Prize_9, PrizeColor::Red), "Prize_9#2");
    EXPECT_FALSE(LogsSince(mark).empty());
}

TEST_F(PrizeDataDefTest, AnEmptyCatalogueStillAnswersADraw) {
    DataDef::SetInstance(std::make_shared<DataDef>());
    size_t mark = LogMark();
    // With nothing to choose from, the draw falls back to the first enumerator and logs it once.
    EXPECT_EQ(DataDef::GetRandomPrizeName(), PrizeName::Prize_1);
    EXPECT_EQ(LogsSince(mark).size(), 1u);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel::Prize
