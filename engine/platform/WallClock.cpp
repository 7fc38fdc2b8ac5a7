/*
 * Supplies the time either from the system clock or from a stored number of microseconds, chosen
 * by one flag shared across the process, and converts between UTC instants and local text through
 * the C library's time zone rules. SetVirtual switches to the stored number and AdvanceVirtual
 * then moves it; the conversions take the instant as an argument and work the same in both modes.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
bool g_virtual = false;
int64_t g_virtualMicros = 0;
}  // namespace

int64_t WallClock::NowUtcMicros() {
    if (g_virtual) return g_virtualMicros;
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetVirtual(int64_t utcMicros) {
    g_virtual = true;
    g_virtualMicros = utcMicros;
}

void WallClock::AdvanceVirtual(double seconds) {
    // The cast cuts toward zero, so half a microsecond is added away from zero first: a product
    // just under 290000 still advances by 290000, and negative steps round alike.
    if (g_virtual) g_virtualMicros += static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}

void WallClock::UseReal() {
    g_virtual = false;
}

bool WallClock::IsVirtual() {
    return g_virtual;
}

int64_t WallClock::LocalOffsetSeconds(int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

bool WallClock::ParseLocal(const std::string& text, int64_t& utcMicros) {
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &s, &ms, &tail);
    // n counts the fields read. Three, a bare date, is enough and means midnight; eight means
    // something follows the milliseconds, which is refused.
    if (n < 3 || n == 8 || y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 60)
        return false;
    if (n < 7) ms = 0;
    std::tm local{};
    local.tm_year = y - 1900;
    local.tm_mon = mo - 1;
    local.tm_mday = d;
    local.tm_hour = h;
    local.tm_min = mi;
    local.tm_sec = s;
    local.tm_isdst = -1;  // let the zone decide
    std::time_t t = std::mktime(&local);
    // Minus one is mktime's failure answer but also a real instant, the last second before the
    // epoch, so on that date it is accepted as a time.
    if (t == static_cast<std::time_t>(-1) && !(y == 1969 && mo == 12 && d == 31)) return false;
    utcMicros = static_cast<int64_t>(t) * 1000000 + ms * 1000;
    return true;
}

std::string WallClock::FormatLocal(int64_t utcMicros) {
    // Rounds down for times before 1970, so the milliseconds never go negative: -1 microsecond
    // becomes second -1 and 999 ms, not second 0 and minus something.
    int64_t secs = utcMicros >= 0 ? utcMicros / 1000000 : (utcMicros - 999999) / 1000000;
    int ms = static_cast<int>((utcMicros - secs * 1000000) / 1000);
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
    return buf;
}

}  // namespace engine
