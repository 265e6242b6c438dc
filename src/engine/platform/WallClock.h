#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ombrix::Engine {

// The local date and time of the device, for calendar rules (days, weeks, timers), never for frame timing.
// Values are ticks: 100-nanosecond units since midnight of 1 January of year 1, local time.
//
// The environment variable ORCHARD_NOW fixes the start of the clock, for tests and for headless runs that
// must repeat exactly: ORCHARD_NOW="2026-12-22 10:00:00" (or "2026-12-22"). It is read once, at the first
// use. The clock then reads that moment plus the frame loop's unscaled time, so a headless run sees the same
// dates frame for frame; an overridden clock is read on the main thread only. A value that does not parse is
// logged and ignored.
class WallClock {
public:
    static constexpr const char* kVariable = "ORCHARD_NOW";
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

    // Now, local time: the system clock in the device's time zone, or the fixed start (see above).
    static int64_t LocalTicks();
    // True when the clock runs from a fixed start (ORCHARD_NOW or SetStart).
    static bool IsFixed();

    // Fixes the start of the clock from now on (tests); nothing goes back to the system clock.
    static void SetStart(std::optional<int64_t> localTicks);
    // Forgets the start, so the next read takes ORCHARD_NOW again (tests).
    static void Reset();

    // "yyyy-mm-dd HH:MM:SS", "yyyy-mm-ddTHH:MM:SS" or "yyyy-mm-dd"; nothing when it is not a valid date.
    static std::optional<int64_t> Parse(std::string_view text);
    // "yyyy-mm-dd HH:MM:SS".
    static std::string Format(int64_t localTicks);
    // Ticks of midnight starting that day (month 1..12, day 1..31).
    static int64_t TicksOfDate(int year, int month, int day);
};

}  // namespace Ombrix::Engine
