/*
 * Checks conversion between local text and UTC microseconds under several time zones, and a clock
 * that tests can set by hand. The zone cases change TZ for the whole process, so a scope object
 * puts back both the zone and the real clock when a case ends, even after a failed assertion.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/platform/WallClock.h"

using namespace engine;

namespace {

// Runs a body with TZ set, restoring the zone afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned.
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        // An unset TZ is not the same as an empty one, so it is removed again instead of being set
        // to empty text.
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        WallClock::UseReal();
    }

private:
    bool m_had = false;
    std::string m_old;
};

struct ZoneCase {
    const char* tz;
    const char* local;
    int64_t expectedUtcSeconds;
    int64_t offset;
};
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.tz << " " << c.local;
}

class WallClockZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(WallClockZoneTest, LocalTextReadsInTheDeviceZone) {
    const ZoneCase& c = GetParam();
    ZoneScope zone(c.tz);
    int64_t micros = 0;
    ASSERT_TRUE(WallClock::ParseLocal(c.local, micros));
    // 12:00 in Berlin in July is 10:00 UTC, hence 1782900000 with offset 7200. The New York pair
    // straddles the spring change: 01:30 and 03:30 are only 3600 seconds apart.
    EXPECT_EQ(micros / 1000000, c.expectedUtcSeconds);
    EXPECT_EQ(WallClock::LocalOffsetSeconds(micros / 1000000), c.offset);
    EXPECT_EQ(WallClock::FormatLocal(micros).substr(0, 19), std::string(c.local).substr(0, 19));
}

INSTANTIATE_TEST_SUITE_P(
    Zones, WallClockZoneTest,
    ::testing::Values(ZoneCase{"UTC", "2026-12-23T04:59:00", 1798001940, 0},
                      ZoneCase{"Europe/Berlin", "2026-12-23T04:59:00", 1798001940 - 3600, 3600},
                      ZoneCase{"Europe/Berlin", "2026-07-01T12:00:00", 1782900000, 7200},
                      ZoneCase{"America/New_York", "2026-03-08T01:30:00", 1772951400, -18000},
                      ZoneCase{"America/New_York", "2026-03-08T03:30:00", 1772955000, -14400}));

TEST(WallClockTest, VirtualClockMovesOnlyWhenTold) {
    WallClock::SetVirtual(1'000'000);
    EXPECT_EQ(WallClock::NowUtcMicros(), 1'000'000);
    WallClock::AdvanceVirtual(1.5);
    EXPECT_EQ(WallClock::NowUtcMicros(), 2'500'000);
    EXPECT_TRUE(WallClock::IsVirtual());
    WallClock::UseReal();
    EXPECT_FALSE(WallClock::IsVirtual());
    EXPECT_GT(WallClock::NowUtcSeconds(), 1'700'000'000);
}

TEST(WallClockTest, BadTextIsRefused) {
    int64_t micros = 42;
    for (const char* bad :
         {"", "yesterday", "2026-13-01T00:00:00", "2026-12-23T25:00:00", "2026-12-23T04:59:00.5x"})
        EXPECT_FALSE(WallClock::ParseLocal(bad, micros)) << bad;
    // A refused text leaves the output as it was.
    EXPECT_EQ(micros, 42);
}

}  // namespace
