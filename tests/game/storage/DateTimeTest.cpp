/*
 * Pins down how a moment turns into .NET's packed 64-bit date form and back. Each packed case
 * fixes a time zone, builds a local time from UTC microseconds, and compares its text, its packed
 * bits and the moment read back. Further tests cover the virtual clock, arithmetic over a clock
 * change, the other kinds and values out of range. The zone has to be in force before a local time
 * is made or read, since the local reading depends on it.
 */
#include "game/storage/DateTime.h"

#include <gtest/gtest.h>

#include "engine/platform/WallClock.h"
#include "tests/game/storage/ScopedTimeZone.h"

namespace TavrelGame {
namespace {

constexpr int64_t SECOND = 1'000'000;

struct PackCase {
    const char* zone;
    int64_t utcSeconds;
    uint64_t packed;    // .NET's DateTime.ToBinary() of that moment as a local time
    const char* local;  // the local reading
};
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.zone << " " << c.utcSeconds;
}

class PackedDateTimeTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackedDateTimeTest, PacksTheUtcTicksWithTheLocalMarkAndReadsBackTheLocalTime) {
    const PackCase& c = GetParam();
    testing::ScopedTimeZone zone(c.zone);
    DateTime local = DateTime::FromUtcMicros(c.utcSeconds * SECOND);
    EXPECT_EQ(local.ToString(), c.local);
    // The top bit marks a local time and the rest holds UTC ticks, so the UTC and Asia/Kolkata
    // rows, which share one moment, share one packed value while reading 01:30 and 07:00.
    EXPECT_EQ(static_cast<uint64_t>(local.ToBinary()), c.packed);
    auto back = DateTime::FromBinary(static_cast<int64_t>(c.packed));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(back->ToString(), c.local);
    // The two November rows print the same 01:30, so only this check tells the moments apart; they
    // lie 3600 seconds from each other.
    EXPECT_EQ(back->ToUtcMicros(), c.utcSeconds * SECOND);
}

// 2026-03-08 06:30 UTC is 01:30 in New York, just before its clocks go forward;
// 2026-11-01 05:30 and 06:30 UTC both read 01:30 there, the hour that repeats.
INSTANTIATE_TEST_SUITE_P(
    Zones, PackedDateTimeTest,
    ::testing::Values(
        PackCase{"UTC", 1772933400, 0x88DE7CB236E21C00ULL, "2026-03-08 01:30:00.0000000"},
        PackCase{"America/New_York", 1772951400, 0x88DE7CDC1FB82400ULL, "2026-03-08 01:30:00.0000000"},
        PackCase{"America/New_York", 1793511000, 0x88DF37D92C443C00ULL, "2026-11-01 01:30:00.0000000"},
        PackCase{"America/New_York", 1793514600, 0x88DF37E18E08A400ULL, "2026-11-01 01:30:00.0000000"},
        PackCase{"Asia/Kolkata", 1772933400, 0x88DE7CB236E21C00ULL, "2026-03-08 07:00:00.0000000"}));

TEST(DateTimeTest, NowFollowsTheVirtualWallClock) {
    testing::ScopedTimeZone zone("Europe/Berlin");
    engine::WallClock::SetVirtual(1798761600LL * SECOND);  // 2027-01-01T00:00:00Z
    DateTime now = DateTime::Now();
    // The real clock returns before the checks, so a failing one cannot leave later tests on the
    // virtual time; now already holds its reading.
    engine::WallClock::UseReal();
    EXPECT_EQ(now.ToString(), "2027-01-01 01:00:00.0000000");
    // Days count from Sunday as 0.
    EXPECT_EQ(now.DayOfWeek(), 5);  // a Friday
    EXPECT_EQ(now.Date().ToString(), "2027-01-01 00:00:00.0000000");
}

TEST(DateTimeTest, TimeAcrossADaylightSavingChangeIsRealTime) {
    testing::ScopedTimeZone zone("America/New_York");
    DateTime before = DateTime::FromUtcMicros(1772951400LL * SECOND);  // 01:30 EST
    DateTime after = before.AddSeconds(3600);                          // 03:30 EDT
    EXPECT_EQ(after.ToString(), "2026-03-08 03:30:00.0000000");
    // The local reading moves by two hours, from 01:30 to 03:30, but only one hour has passed.
    EXPECT_DOUBLE_EQ(after.SecondsSince(before), 3600.0);
    auto packedBack = DateTime::FromBinary(after.ToBinary());
    ASSERT_TRUE(packedBack);
    EXPECT_DOUBLE_EQ(packedBack->SecondsSince(before), 3600.0);
}

TEST(DateTimeTest, UtcAndUnspecifiedKindsPackTheirTicksAsTheyAre) {
    DateTime utc(DateTime::UnixEpochTicks, DateTime::Kind::Utc);
    // The UTC kind is the 01 pattern in the top two bits; the unspecified kind is 00, so its 5
    // below stays 5.
    EXPECT_EQ(static_cast<uint64_t>(utc.ToBinary()), 0x4000000000000000ULL | DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
    DateTime plain(5, DateTime::Kind::Unspecified);
    EXPECT_EQ(plain.ToBinary(), 5);
    EXPECT_EQ(DateTime::FromBinary(5), plain);
}

TEST(DateTimeTest, ValuesNamingNoMomentReadAsNone) {
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MaxTicks + 1));
    EXPECT_FALSE(
        DateTime::FromBinary(static_cast<int64_t>(0x4000000000000000ULL | (DateTime::MaxTicks + 1))));
    testing::ScopedTimeZone zone("Asia/Kolkata");
    // The same tick count that is in range as UTC would read 5:30 later in this zone, past the
    // last representable local time.
    EXPECT_FALSE(DateTime::FromBinary(static_cast<int64_t>(0x8000000000000000ULL | DateTime::MaxTicks)));
}

}  // namespace
}  // namespace TavrelGame
