#include "game/features/DailyRewardUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/platform/WallClock.h"
#include "game/framework/Constants.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

using engine::Files;
using U = DailyRewardUtility;

// Local times as the automation's clock command reads them.
int64_t LocalMicros(const std::string& local) {
    int64_t micros = 0;
    EXPECT_TRUE(engine::WallClock::ParseLocal(local, micros)) << local;
    return micros;
}
DateTime Local(const std::string& local) {
    return DateTime::FromUtcMicros(LocalMicros(local), DateTime::Kind::Local);
}
int64_t Packed(const std::string& local) {
    return Local(local).ToBinary();
}

class DailyRewardUtilityTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Constants::PersistentDataPath = dataDir;
        U::Unload();
    }
    void TearDown() override {
        U::Unload();
        EngineTest::TearDown();
        Constants::PersistentDataPath.clear();
    }
    static void At(const std::string& local) { engine::WallClock::SetVirtual(LocalMicros(local)); }
    // A claim as the calendar makes it: the round goes on (or starts again), the claim is stored.
    static void Claim(const std::string& local) {
        At(local);
        U::StartNewRoundIfComplete();
        U::AddSigninTime();
        U::SaveSignInData(false);
    }
    // A new start of the game: the claims come from the file again.
    static void Restart() { U::Unload(); }
    std::string FilePath(const std::string& suffix = "") const { return dataDir + "/si.bin" + suffix; }
    void Write(const std::string& text, const std::string& suffix = "") const {
        ASSERT_TRUE(Files::WriteAllText(FilePath(suffix), text));
    }
    void WriteClaims(const std::vector<std::string>& locals, const std::string& suffix = "") const {
        engine::Json j = engine::Json::array();
        for (const std::string& t : locals)
            j.push_back(Packed(t));
        Write(engine::JsonWrite(j), suffix);
    }
    std::vector<int64_t> FileClaims(const std::string& suffix = "") const {
        std::optional<std::string> text = Files::ReadAllText(FilePath(suffix));
        engine::Json j;
        if (!text || !engine::JsonParse(*text, j) || !j.is_array()) return {};
        return j.get<std::vector<int64_t>>();
    }
    void Forget() const {
        for (const char* suffix : {"", ".old", ".bad"})
            Files::Delete(FilePath(suffix));
        U::Unload();
    }
    size_t LinesSince(size_t mark, const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : LogsSince(mark))
            n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(DailyRewardUtilityTest, AGameDayRunsFromFiveInTheMorningToFiveTheNextMorning) {
    struct Case {
        const char* moment;
        const char* start;
    } cases[] = {
        {"2027-01-04T04:59:59", "2027-01-03T05:00:00"},
        {"2027-01-04T05:00:00", "2027-01-04T05:00:00"},
        {"2027-01-04T23:59:59", "2027-01-04T05:00:00"},
        {"2027-01-01T00:00:00", "2026-12-31T05:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        std::array<DateTime, 2> day = U::GetTimeRange(Local(c.moment));
        EXPECT_EQ(day[0].Ticks(), Local(c.start).Ticks());
        EXPECT_EQ(day[1].Ticks() - day[0].Ticks(), DateTime::TicksPerDay);
    }
}

TEST_F(DailyRewardUtilityTest, AClaimIsDueOncePerGameDay) {
    struct Case {
        const char* claim;
        const char* now;
        bool due;
    } cases[] = {
        {"2027-01-04T04:59:00", "2027-01-04T05:01:00", true},  // two game days, two minutes apart
        {"2027-01-04T04:59:00", "2027-01-04T05:00:00", true},
        {"2027-01-04T04:59:00", "2027-01-04T04:59:59", false},
        {"2027-01-04T05:00:00", "2027-01-05T04:59:59", false},  // a claim at 05:00 holds the whole day
        {"2027-01-04T05:00:00", "2027-01-05T05:00:00", true},
        {"2027-01-04T23:30:00", "2027-01-05T02:00:00", false},  // midnight does not end the game day
        {"2027-01-04T10:00:00", "2027-01-20T10:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.claim) + " then " + c.now);
        Forget();
        At(c.claim);
        EXPECT_TRUE(U::HasDailyReward()) << "a new player has tile 1 due";
        Claim(c.claim);
        EXPECT_FALSE(U::HasDailyReward()) << "claimed this very moment";
        Restart();
        At(c.now);
        EXPECT_EQ(U::HasDailyReward(), c.due);
        EXPECT_EQ(U::GetSignInTime().size(), 1u);
    }
}

TEST_F(DailyRewardUtilityTest, TilesAreClaimedInOrderWhateverTheGapsAndTheEighthClaimTakesTileOne) {
    const char* days[] = {"2027-01-04T12:00:00", "2027-01-11T12:00:00", "2027-01-18T12:00:00",
                          "2027-01-19T12:00:00", "2027-03-01T12:00:00", "2027-03-02T12:00:00",
                          "2027-03-03T12:00:00", "2027-03-10T12:00:00"};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(days[k]);
        Restart();
        At(days[k]);
        ASSERT_TRUE(U::HasDailyReward());
        U::StartNewRoundIfComplete();
        EXPECT_EQ(U::NextTile(), k % 7);
        Claim(days[k]);
        EXPECT_FALSE(U::HasDailyReward());
    }
    // The eighth claim started a new round: the file holds it alone, and the seven before sit in ".old".
    EXPECT_EQ(FileClaims(), std::vector<int64_t>{Packed(days[7])});
    EXPECT_EQ(FileClaims(".old").size(), 7u);
    Restart();
    EXPECT_EQ(U::NextTile(), 1);
}

TEST_F(DailyRewardUtilityTest, TheClaimsAreKeptAsPackedLocalTimesWithThePreviousListAsTheOldCopy) {
    Claim("2027-01-04T08:00:00");
    Claim("2027-01-05T09:30:00");
    EXPECT_EQ(FileClaims(),
              (std::vector<int64_t>{Packed("2027-01-04T08:00:00"), Packed("2027-01-05T09:30:00")}));
    EXPECT_EQ(FileClaims(".old"), std::vector<int64_t>{Packed("2027-01-04T08:00:00")});
    // An empty list is never written: emptying the list in memory leaves the file as it was.
    U::CleanSignInData();
    U::SaveSignInData(false);
    EXPECT_EQ(FileClaims().size(), 2u);
    // The main file lost: its ".old" copy is read instead.
    Files::Delete(FilePath());
    Restart();
    EXPECT_EQ(U::GetSignInTime(), std::vector<int64_t>{Packed("2027-01-04T08:00:00")});
}

// The device clock is the player's to set: the claims can lie in any order.
TEST_F(DailyRewardUtilityTest, AClockSetBackOntoAClaimedDayPaysNothingTwice) {
    Claim("2027-01-03T10:00:00");
    Claim("2027-01-04T10:00:00");
    Restart();
    At("2027-01-03T12:00:00");
    size_t mark = LogMark();
    EXPECT_FALSE(U::HasDailyReward());
    EXPECT_FALSE(U::HasDailyReward());
    EXPECT_EQ(LinesSince(mark, "the clock went back"), 1u) << "one line, however often it is asked";
    // A day before every claim was never claimed: it is a game day like any other.
    At("2027-01-02T12:00:00");
    EXPECT_TRUE(U::HasDailyReward());
    EXPECT_EQ(U::NextTile(), 2);
}

TEST_F(DailyRewardUtilityTest, AClaimMadeUnderAClockThatRanAheadHoldsNothingBack) {
    WriteClaims({"2027-03-01T10:00:00"});
    At("2027-01-04T10:00:00");
    size_t mark = LogMark();
    EXPECT_TRUE(U::HasDailyReward()) << "today was never claimed";
    EXPECT_EQ(LinesSince(mark, "the clock went back"), 1u);
    Claim("2027-01-04T10:00:00");
    EXPECT_FALSE(U::HasDailyReward());
    EXPECT_EQ(U::NextTile(), 2);
    At("2027-01-05T10:00:00");
    EXPECT_TRUE(U::HasDailyReward());
    // The day claimed ahead of time, once it comes, is claimed already.
    At("2027-03-01T12:00:00");
    EXPECT_FALSE(U::HasDailyReward());
}

TEST_F(DailyRewardUtilityTest, AnUnreadableFileIsKeptAsideAndItsOldCopyRead) {
    const char* damaged[] = {
        "[5249", "not json", "{\"claims\":[]}", "[1.5]", "[\"2027-01-04\"]", "[18446744073709551615]",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Forget();
        WriteClaims({"2027-01-03T10:00:00"}, ".old");
        Write(text);
        At("2027-01-04T10:00:00");
        size_t mark = LogMark();
        EXPECT_EQ(U::GetSignInTime(), std::vector<int64_t>{Packed("2027-01-03T10:00:00")});
        EXPECT_EQ(LinesSince(mark, "cannot use"), 1u);
        EXPECT_EQ(Files::ReadAllText(FilePath(".bad")).value_or(""), text) << "the damaged file is kept";
        EXPECT_TRUE(U::HasDailyReward());
        EXPECT_EQ(U::NextTile(), 1);
    }
    // Nothing readable at all: no claims, tile 1 is due.
    Forget();
    Write("garbage");
    EXPECT_TRUE(U::GetSignInTime().empty());
    EXPECT_TRUE(U::HasDailyReward());
    EXPECT_EQ(U::NextTile(), 0);
}

TEST_F(DailyRewardUtilityTest, AListLongerThanTheTilesGoesOnWithTheRoundItsLastClaimsBelongTo) {
    struct Case {
        int claims;
        const char* now;
        bool due;
        int nextTile;  // once the calendar is set up
    } cases[] = {
        {9, "2027-01-10T10:00:00", true, 2},    // two claims into the second round
        {14, "2027-01-10T10:00:00", true, 0},   // two whole rounds
        {14, "2027-01-09T20:00:00", false, 0},  // the last of them today: nothing twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claims);
        Forget();
        std::vector<std::string> days;
        for (int i = 0; i < c.claims; ++i) {
            DateTime day = Local("2027-01-09T09:00:00").AddDays(i - c.claims + 1);
            days.push_back(day.ToString().substr(0, 10) + "T09:00:00");
        }
        WriteClaims(days);
        At(c.now);
        size_t mark = LogMark();
        EXPECT_EQ(U::HasDailyReward(), c.due);
        EXPECT_EQ(LinesSince(mark, "more than the 7 tiles"), 1u);
        U::StartNewRoundIfComplete();
        EXPECT_EQ(U::NextTile(), c.nextTile);
        EXPECT_EQ(U::GetSignInTime().size(), static_cast<size_t>(c.nextTile));
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
