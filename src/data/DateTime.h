#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Ombrix::Helper {

// A local date-time as a tick count: 100-nanosecond units since midnight of 1 January of year 1.
class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    // Month 1..12, day 1..31.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Sunday 0 .. Saturday 6.
    int DayOfWeek() const;
    // 1 .. 366.
    int DayOfYear() const;
    DateTime AddSeconds(double seconds) const;

    // "MM/dd/yyyy HH:mm:ss", the stored text form of a date-time.
    std::string ToText() const;
    static std::optional<DateTime> Parse(std::string_view text);

    // The local date-time now: the engine's wall clock (ORCHARD_NOW fixes it, see WallClock), or the source
    // a test sets. A null source goes back to the wall clock.
    static DateTime Now();
    static void SetNowSource(std::function<int64_t()> localTicks);

    auto operator<=>(const DateTime&) const = default;

private:
    struct Civil {
        int year, month, day;
    };
    Civil Date() const;

    int64_t ticks_ = 0;
};

}  // namespace Ombrix::Helper
