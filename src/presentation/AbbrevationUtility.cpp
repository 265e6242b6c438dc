/*
 * Builds short display text from counters and durations; both functions are pure and cut digits
 * off instead of rounding them.
 */
#include "presentation/AbbrevationUtility.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
struct Abbreviation {
    int32_t threshold;
    const char* suffix;
};

// Ordered by threshold.
constexpr Abbreviation kAbbreviations[] = {{1000, "K"}, {1000000, "M"}, {1000000000, "B"}};

// At least two digits, zero-padded; larger values in full.
std::string TwoDigits(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%02.0f", value < 0 ? "-" : "", std::fabs(double(value)));
    return buffer;
}
}  // namespace

std::string AbbrevationUtility::AbbreviateNumber(int32_t number) {
    // Widened to 64 bits first, because the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t n = std::llabs(int64_t(number));
    for (auto it = std::rbegin(kAbbreviations); it != std::rend(kAbbreviations); ++it) {
        const int64_t t = it->threshold;
        if (n < t) continue;
        const int64_t whole = n / t;
        // Integer division truncates: 1999 gives whole 1 and 999 / 100 = 9, so "1.9K"; 999999
        // stays "999.9K".
        const int64_t tenth = (n % t) / (t / 10);
        std::string text = number < 0 ? "-" : "";
        text += std::to_string(whole);
        text += '.';
        text += std::to_string(tenth);
        text += it->suffix;
        return text;
    }
    return std::to_string(number);
}

std::string AbbrevationUtility::AbbrevationTimeAuto(float time) {
    if (!std::isfinite(time)) time = 0.0f;
    const float h = std::floor(time / 3600.0f);
    const float r = time - h * 3600.0f;
    const float m = std::floor(r / 60.0f);
    // Floored here because "%.0f" would round 59.7 up to "60". For 3725 seconds h is 1, r 125, m 2
    // and s 5: "01:02:05".
    const float s = std::floor(std::fmod(r, 60.0f));
    std::string text;
    if (h >= 1.0f) {
        text += TwoDigits(h);
        text += ':';
    }
    text += TwoDigits(m);
    text += ':';
    text += TwoDigits(s);
    return text;
}
