/*
 * Compares two text formatters with tables of inputs and expected strings, printing the input when
 * a row fails.
 */
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "presentation/AbbrevationUtility.h"

namespace {

TEST(AbbrevationUtilityTest, NumbersTakeTheLargestThresholdAndOneTruncatedDecimal) {
    struct Case {
        int32_t number;
        const char* text;
    };
    // Decimals are cut, not rounded: 1999 gives 1.9K and 999999 stays 999.9K instead of becoming
    // 1000.0K. INT_MIN is listed because its magnitude does not fit in an int32_t.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1.0K"},
        {1500, "1.5K"},
        {1999, "1.9K"},
        {-1500, "-1.5K"},
        {10099, "10.0K"},
        {999999, "999.9K"},
        {1000000, "1.0M"},
        {1250000, "1.2M"},
        {-1999999, "-1.9M"},
        {999999999, "999.9M"},
        {1000000000, "1.0B"},
        {2000000000, "2.0B"},
        {INT_MAX, "2.1B"},
        {INT_MIN, "-2.1B"},
    };
    for (const Case& c : cases) EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text) << c.number;
}

TEST(AbbrevationUtilityTest, TimesShowMinutesAndSecondsAndHoursFromOneHourOn) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions of a second are dropped, so 3599.99 does not tip over into an hour. Hours do not
    // wrap at a day, and NaN reads as zero.
    const Case cases[] = {
        {0.0f, "00:00"},        {5.0f, "00:05"},
        {59.9f, "00:59"},       {60.0f, "01:00"},
        {754.5f, "12:34"},      {3599.99f, "59:59"},
        {3600.0f, "01:00:00"},  {3661.0f, "01:01:01"},
        {86399.0f, "23:59:59"}, {100.0f * 3600.0f, "100:00:00"},
        {NAN, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbbrevationUtility::AbbrevationTimeAuto(c.seconds), c.text) << c.seconds;
}

}  // namespace
