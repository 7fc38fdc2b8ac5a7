/*
 * Converts moments between ticks, Unix microseconds, calendar fields and a packed 64-bit form,
 * with UTC as the common ground. A local value made from a UTC moment carries that moment, and
 * UtcTicks returns it directly; for other local values it is worked out from the zone's offset. A
 * value of unspecified kind is treated as UTC in conversions.
 */
#include "game/storage/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/platform/WallClock.h"

namespace TavrelGame {

namespace {
constexpr int64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFLL;
constexpr int64_t TICKS_CEILING = 0x4000'0000'0000'0000LL;
constexpr uint64_t LOCAL_MASK = 0x8000'0000'0000'0000ULL;
constexpr uint64_t KIND_UTC = 0x4000'0000'0000'0000ULL;

int64_t FloorDiv(int64_t a, int64_t b) {
    // Division truncates toward zero, so this steps down when signs differ and a remainder is
    // left: -7 by 2 gives -4, not -3. Moments before 1970 thus fall in the right second.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int64_t DateTime::LocalOffsetTicks(int64_t utcTicks) {
    int64_t utcSeconds = FloorDiv(utcTicks - UnixEpochTicks, TicksPerSecond);
    return engine::WallClock::LocalOffsetSeconds(utcSeconds) * TicksPerSecond;
}

DateTime DateTime::FromUtcMicros(int64_t utcMicros, Kind kind) {
    DateTime utc(UnixEpochTicks + utcMicros * 10, Kind::Utc);
    if (kind == Kind::Local) return utc.ToLocalTime();
    return DateTime(utc.m_ticks, kind);
}

DateTime DateTime::Now() {
    return FromUtcMicros(engine::WallClock::NowUtcMicros(), Kind::Local);
}
DateTime DateTime::UtcNow() {
    return FromUtcMicros(engine::WallClock::NowUtcMicros(), Kind::Utc);
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime decide whether daylight saving applies.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    return FromUtcMicros(static_cast<int64_t>(t) * 1'000'000, Kind::Local);
}

int64_t DateTime::UtcTicks() const {
    if (m_kind != Kind::Local) return m_ticks;
    if (m_hasUtc) return m_utcTicks;
    // A local time keeps no offset: find the UTC moment whose local reading it is.
    int64_t guess = m_ticks - LocalOffsetTicks(m_ticks);
    // The guess used the offset found by reading the local ticks as UTC, which may lie across a
    // clock change, so the offset is looked up again closer to the true moment.
    int64_t offset = LocalOffsetTicks(guess);
    int64_t utc = m_ticks - offset;
    if (LocalOffsetTicks(utc) != offset) utc = m_ticks - LocalOffsetTicks(utc);
    return utc;
}

int64_t DateTime::ToUtcMicros() const {
    return (UtcTicks() - UnixEpochTicks) / 10;
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == Kind::Local) return *this;
    DateTime local(m_ticks + LocalOffsetTicks(m_ticks), Kind::Local);
    local.m_hasUtc = true;
    local.m_utcTicks = m_ticks;
    return local;
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == Kind::Utc) return *this;
    return DateTime(UtcTicks(), Kind::Utc);
}

int64_t DateTime::ToBinary() const {
    if (m_kind != Kind::Local) {
        uint64_t kind = m_kind == Kind::Utc ? KIND_UTC : 0;
        return static_cast<int64_t>(static_cast<uint64_t>(m_ticks) | kind);
    }
    int64_t stored = UtcTicks();
    // Negative ticks are stored below the ceiling to fit in 62 bits: one hour before year 1
    // becomes the ceiling minus 36,000,000,000. FromBinary undoes this.
    if (stored < 0) stored = TICKS_CEILING + stored;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | LOCAL_MASK);
}

std::optional<DateTime> DateTime::FromBinary(int64_t data) {
    uint64_t bits = static_cast<uint64_t>(data);
    if ((bits & LOCAL_MASK) == 0) {
        int64_t ticks = data & TICKS_MASK;
        // Sixty-two bits reach about 4.6e18, beyond MaxTicks, so the range needs its own test.
        if (ticks > MaxTicks) return std::nullopt;
        return DateTime(ticks, (bits & KIND_UTC) ? Kind::Utc : Kind::Unspecified);
    }
    int64_t ticks = data & TICKS_MASK;
    // A local time just after year 1 in a zone ahead of UTC was stored as negative UTC ticks.
    if (ticks > TICKS_CEILING - TicksPerDay) ticks -= TICKS_CEILING;
    int64_t utc = ticks;
    ticks += LocalOffsetTicks(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks);
    if (ticks < 0) ticks += TicksPerDay;
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    DateTime local(ticks, Kind::Local);
    local.m_hasUtc = true;
    local.m_utcTicks = utc;
    return local;
}

void DateTime::CivilFromTicks(int64_t ticks, int& year, int& month, int& day) {
    // Years are counted from March, which puts the leap day last. Tick 0 gives z = 306, then doy =
    // 306 and mp = 10, which is day 1, month 1, and the final step raises year 0 to 1.
    int64_t z = ticks / TicksPerDay - 719162 + 719468;  // days since 0000-03-01
    const int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromTicks(m_ticks, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromTicks(m_ticks, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromTicks(m_ticks, y, m, d);
    return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
    int64_t delta = static_cast<int64_t>(std::llround(seconds * TicksPerSecond));
    // Adding to the UTC moment keeps elapsed time exact across a clock change, so the local hour
    // may shift.
    if (m_kind == Kind::Local && m_hasUtc) return DateTime(m_utcTicks + delta, Kind::Utc).ToLocalTime();
    return DateTime(m_ticks + delta, m_kind);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracted as integers first, since present-day tick counts exceed what a double holds
    // exactly.
    return static_cast<double>(UtcTicks() - earlier.UtcTicks()) / TicksPerSecond;
}

std::string DateTime::ToString() const {
    int y, m, d;
    CivilFromTicks(m_ticks, y, m, d);
    char buf[48];
    // The fraction is padded to seven digits, so 5 ticks print as .0000005.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%07lld", y, m, d, Hour(), Minute(),
                  Second(), static_cast<long long>(m_ticks % TicksPerSecond));
    return buf;
}

}  // namespace TavrelGame
