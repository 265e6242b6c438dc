/*
 * Converts between a tick count and calendar parts, and reads and writes the text form. Only ticks
 * are stored: FromParts goes through DaysFromCivil, while the date getters work the date out again
 * through Date. The time getters need just remainders of the ticks. Now and SetNowSource share the
 * function held by NowSource.
 */
#include "data/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/WallClock.h"

namespace Ombrix::Helper {

namespace {
// Days from 1 January of year 1 (proleptic Gregorian), after H. Hinnant's civil-date algorithms.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before. For 1 January of year 1, y becomes 0 and doy 306, giving 306 - 719468 +
    // 719162 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t fromEpoch1970 = era * 146097 + doe - 719468;
    return fromEpoch1970 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

// A static inside the function exists from the first call on, even if that comes during static
// initialisation.
std::function<int64_t()>& NowSource() {
    static std::function<int64_t()> source;
    return source;
}
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // Parts are not range-checked, and a day past the month's end runs on into the next month: 31
    // April becomes 1 May.
    int64_t days = DaysFromCivil(year, month, day);
    return DateTime(days * kTicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond);
}

DateTime::Civil DateTime::Date() const {
    // Moves day 0 to the March-based count, the reverse of DaysFromCivil. Ticks 0 give z = 306,
    // then mp = 10, d = 1, m = 1 and year 1.
    int64_t z = ticks_ / kTicksPerDay - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of a leap year stays in its
    // year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2)), m, d};
}

int DateTime::Year() const {
    return Date().year;
}
int DateTime::Month() const {
    return Date().month;
}
int DateTime::Day() const {
    return Date().day;
}
int DateTime::Hour() const {
    return int(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    return int(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTime::Second() const {
    return int(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond);
}
int DateTime::DayOfWeek() const {
    return int((ticks_ / kTicksPerDay + 1) % 7);  // 1 January of year 1 was a Monday
}
int DateTime::DayOfYear() const {
    Civil c = Date();
    return int(ticks_ / kTicksPerDay - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick; negative seconds go back in time.
    return DateTime(ticks_ + int64_t(std::llround(seconds * double(kTicksPerSecond))));
}

std::string DateTime::ToText() const {
    Civil c = Date();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, Hour(),
                  Minute(), Second());
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int mo, d, y, h, mi, s;
    char tail;
    std::string copy(text);
    // The extra %c catches trailing text: a clean match fills six values, and anything after the
    // seconds makes it seven.
    if (std::sscanf(copy.c_str(), "%d/%d/%d %d:%d:%d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59)
        return std::nullopt;
    DateTime result = FromParts(y, mo, d, h, mi, s);
    if (result.Day() != d) return std::nullopt;  // 31 April and the like
    return result;
}

DateTime DateTime::Now() {
    const auto& source = NowSource();
    return DateTime(source ? source() : Engine::WallClock::LocalTicks());
}

void DateTime::SetNowSource(std::function<int64_t()> localTicks) {
    NowSource() = std::move(localTicks);
}

}  // namespace Ombrix::Helper
