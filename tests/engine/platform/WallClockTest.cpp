/*
 * Pins down how date text turns into ticks and back, and where the local clock takes its time
 * from. The asserted values put zero at 1 January of year 1 and ten million ticks in a second. The
 * clock keeps what it read from the environment variable, so a test that sets the variable must
 * reset the clock before asking for the time. A valid value fixes the start and simulated frames
 * carry it on; an invalid one is logged and the system's local time serves instead.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "TestSupport.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"

using namespace Ombrix::Engine;

namespace {

constexpr int64_t kSecond = WallClock::kTicksPerSecond;

class WallClockTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        // The variable goes before the reset, so that whatever the clock reads from then on is
        // free of this test's date.
        unsetenv(WallClock::kVariable);
        WallClock::Reset();
        EngineTest::TearDown();
    }
    void UseVariable(const char* value) {
        setenv(WallClock::kVariable, value, 1);
        WallClock::Reset();
    }
};

TEST_F(WallClockTest, ParsesDatesAndRefusesWhatIsNotOne) {
    const int64_t day = WallClock::TicksOfDate(2026, 12, 22);
    EXPECT_EQ(WallClock::Parse("2026-12-22 10:00:00"), day + 10 * 3600 * kSecond);
    EXPECT_EQ(WallClock::Parse("2026-12-22T23:59:59"), day + (86400 - 1) * kSecond);
    EXPECT_EQ(WallClock::Parse("2026-12-22"), day);
    EXPECT_EQ(WallClock::Parse("2024-02-29"), WallClock::TicksOfDate(2024, 3, 1) - WallClock::kTicksPerDay);
    EXPECT_EQ(WallClock::TicksOfDate(1, 1, 1), 0);
    EXPECT_EQ(WallClock::TicksOfDate(1970, 1, 1), 621'355'968'000'000'000);
    for (const char* bad : {"", "2026-13-01", "2025-02-29", "2026-04-31", "2026-12-22 24:00:00",
                            "2026-12-22 10:00", "2026-12-22 10:00:00Z", "22/12/2026", "tomorrow"})
        EXPECT_EQ(WallClock::Parse(bad), std::nullopt) << bad;
    EXPECT_EQ(WallClock::Format(day + (13 * 3600 + 4 * 60 + 5) * kSecond), "2026-12-22 13:04:05");
    EXPECT_EQ(WallClock::Format(*WallClock::Parse("2000-02-29 00:00:01")), "2000-02-29 00:00:01");
}

TEST_F(WallClockTest, TheVariableFixesTheStartAndTheFrameClockMovesItOn) {
    UseVariable("2026-12-22 10:00:00");
    const int64_t start = *WallClock::Parse("2026-12-22 10:00:00");
    EXPECT_TRUE(WallClock::IsFixed());
    EXPECT_EQ(WallClock::LocalTicks(), start);
    Frames(60);  // one simulated second
    EXPECT_NEAR(double(WallClock::LocalTicks() - start), double(kSecond), 1e3);

    // Read once: a later change of the variable is not seen until a reset.
    setenv(WallClock::kVariable, "2030-01-01", 1);
    EXPECT_NEAR(double(WallClock::LocalTicks() - start), double(kSecond), 1e3);
}

TEST_F(WallClockTest, WithoutTheVariableTheSystemClockInLocalTimeServes) {
    UseVariable("not a date");
    EXPECT_FALSE(WallClock::IsFixed());
    EXPECT_TRUE(Logged("WallClock: ORCHARD_NOW='not a date' is not a date-time"));
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, while TicksOfDate takes the calendar year and a
    // month from 1.
    const int64_t expected = WallClock::TicksOfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
                             (int64_t(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * kSecond;
    // The two clock reads happen at different moments and std::time drops the fraction, hence two
    // seconds of slack.
    EXPECT_NEAR(double(WallClock::LocalTicks() - expected), 0.0, 2.0 * double(kSecond));
}

}  // namespace
