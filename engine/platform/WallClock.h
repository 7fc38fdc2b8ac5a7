#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Calendar time: microseconds since 1970-01-01 UTC, with the device's local
// time zone (the TZ of the process). Real by default; tests and the automation
// protocol replace it with a virtual clock that only moves when told to.
class WallClock {
public:
    static int64_t NowUtcMicros();
    static int64_t NowUtcSeconds() { return NowUtcMicros() / 1000000; }

    static void SetVirtual(int64_t utcMicros);
    static void AdvanceVirtual(double seconds);  // no effect on the real clock
    static void UseReal();
    static bool IsVirtual();

    // Offset of local time from UTC, in seconds, at that moment (daylight saving included).
    static int64_t LocalOffsetSeconds(int64_t utcSeconds);
    // "2026-12-23T04:59:00" (optionally with ".fff") read as local time; false on bad text.
    static bool ParseLocal(const std::string& text, int64_t& utcMicros);
    // The same form, in local time.
    static std::string FormatLocal(int64_t utcMicros);
};

}  // namespace engine
