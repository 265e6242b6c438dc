/*
 * Tells local time in ticks, either from the system clock or from a fixed start plus the frame
 * loop's time, and converts between ticks and calendar text. Start decides which of the two
 * applies: it reads the environment variable once and keeps the outcome in a state guarded by a
 * mutex, which SetStart and Reset also change. The calendar functions are plain arithmetic and
 * share no state.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Ombrix::Engine {

namespace {
// Ticks from 1 January of year 1 to 1 January 1970.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Days from 1 January of year 1 (proleptic Gregorian), after H. Hinnant's civil-date algorithms.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from 1 March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 22 December has month 9, so (153 * 9 + 2) / 5 + 22 - 1
    // = 296.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 1 January of year 1, y is 0 and doe is 306, and 306 - 719468
    // + 719162 gives day 0.
    return era * 146097 + doe - 719468 + 719162;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

struct ClockState {
    std::mutex mutex;
    bool read = false;
    std::optional<int64_t> start;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// The fixed start, reading the variable on first use.
std::optional<int64_t> Start() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.read) {
        // Set before parsing, so a value that does not parse is logged once and not at each call.
        s.read = true;
        if (const char* text = std::getenv(WallClock::kVariable); text && *text) {
            s.start = WallClock::Parse(text);
            if (!s.start)
                Log::Error(std::string("WallClock: ") + WallClock::kVariable + "='" + text +
                           "' is not a date-time like \"2026-12-22 10:00:00\"; using the system clock");
        }
    }
    return s.start;
}

int64_t SystemLocalTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t unixTicks =
        duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch()).count();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the zone's offset in seconds with daylight saving included: two hours ahead of
    // UTC adds 7200 seconds of ticks.
    return kUnixEpochTicks + unixTicks + int64_t(local.tm_gmtoff) * WallClock::kTicksPerSecond;
}
}  // namespace

int64_t WallClock::LocalTicks() {
    if (auto start = Start())
        return *start + int64_t(std::llround(Time::unscaledTimeAsDouble * double(kTicksPerSecond)));
    return SystemLocalTicks();
}

bool WallClock::IsFixed() {
    return Start().has_value();
}

void WallClock::SetStart(std::optional<int64_t> localTicks) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // Marks the variable as read, so Start does not replace this value with it.
    s.read = true;
    s.start = localTicks;
}

void WallClock::Reset() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.read = false;
    s.start.reset();
}

int64_t WallClock::TicksOfDate(int year, int month, int day) {
    return DaysFromCivil(year, month, day) * kTicksPerDay;
}

std::optional<int64_t> WallClock::Parse(std::string_view text) {
    std::string copy(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    char separator = ' ';
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3) return std::nullopt;
    // %n stored how many characters the date took. If text is left, it must be a whole time of day
    // that ends exactly at the end.
    if (size_t(used) != copy.size()) {
        int rest = 0;
        if (std::sscanf(copy.c_str() + used, "%c%2d:%2d:%2d%n", &separator, &h, &mi, &s, &rest) != 4 ||
            size_t(used + rest) != copy.size() || (separator != ' ' && separator != 'T'))
            return std::nullopt;
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    return TicksOfDate(y, mo, d) + (int64_t(h) * 3600 + mi * 60 + s) * kTicksPerSecond;
}

std::string WallClock::Format(int64_t localTicks) {
    // Civil date from days, the inverse of DaysFromCivil.
    const int64_t z = localTicks / kTicksPerDay - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March = 0, so 10 and 11 are January and February, which belong to the
    // next calendar year below.
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (m <= 2));
    const int64_t secondOfDay = localTicks % kTicksPerDay / kTicksPerSecond;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, int(secondOfDay / 3600),
                  int(secondOfDay / 60 % 60), int(secondOfDay % 60));
    return buffer;
}

}  // namespace Ombrix::Engine
