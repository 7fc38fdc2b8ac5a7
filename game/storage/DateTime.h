#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace TavrelGame {

// A calendar moment in ticks of 100 nanoseconds since 0001-01-01 00:00:00,
// local or UTC. Its packed form (ToBinary) is the one the save files hold:
// the moment converted to UTC in the lower 62 bits and, for a local time, the
// bits 10 on top; reading converts back to the device's local time (the time
// zone of the process, daylight saving included).
class DateTime {
public:
    enum class Kind { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;
    DateTime(int64_t ticks, Kind kind) : m_ticks(ticks), m_kind(kind) {}

    // Now, from the wall clock (virtual in tests).
    static DateTime Now();
    static DateTime UtcNow();
    // A moment given in microseconds since 1970-01-01 UTC.
    static DateTime FromUtcMicros(int64_t utcMicros, Kind kind = Kind::Local);
    // Local calendar fields; a time that the zone skips or repeats is read as the C library reads it.
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int64_t Ticks() const { return m_ticks; }
    Kind GetKind() const { return m_kind; }
    int64_t UtcTicks() const;
    int64_t ToUtcMicros() const;
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The packed form, as .NET's DateTime.ToBinary() gives it.
    int64_t ToBinary() const;
    // None when the value names no representable moment.
    static std::optional<DateTime> FromBinary(int64_t data);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / (3600 * TicksPerSecond) % 24); }
    int Minute() const { return static_cast<int>(m_ticks / (60 * TicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_ticks / 10'000 % 1000); }
    // 0 for Sunday.
    int DayOfWeek() const { return static_cast<int>((m_ticks / TicksPerDay + 1) % 7); }
    // Midnight of the same calendar day, of the same kind.
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TicksPerDay, m_kind); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }

    // Seconds from `earlier` to this moment; local and UTC moments compare by
    // the instant they name, so a daylight-saving change does not count as time.
    double SecondsSince(const DateTime& earlier) const;

    // "2027-01-01 00:00:00.0000000".
    std::string ToString() const;

    bool operator==(const DateTime& o) const = default;

private:
    static void CivilFromTicks(int64_t ticks, int& year, int& month, int& day);
    static int64_t LocalOffsetTicks(int64_t utcTicks);

    int64_t m_ticks = 0;
    Kind m_kind = Kind::Unspecified;
    // A local time made from a UTC moment keeps that moment: in the hour that a
    // daylight-saving change repeats, the local reading alone names two moments.
    bool m_hasUtc = false;
    int64_t m_utcTicks = 0;
};

}  // namespace TavrelGame
