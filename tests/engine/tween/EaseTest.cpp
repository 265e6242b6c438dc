/*
 * Checks the easing curves against known values and against properties that hold for whole
 * families of curves. A table pairs each listed curve with its value at the middle, and one test
 * runs through it to check both ends, the middle and progress out of range. The others walk the
 * enum or sample a curve closely, to check the symmetry of the in-out curves and how far the back
 * curves swing past their ends.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace Ombrix::Engine;

namespace {
struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};

// Values at the middle, worked out by hand from the curves' formulas.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

bool IsInOut(Ease e) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    return std::string(Easing::Name(e)).rfind("InOut", 0) == 0;
}
}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMatchesItsMiddle) {
    // A curve added to the enum without a row in the table fails here instead of going untested.
    ASSERT_EQ(std::size(kCases), size_t(Easing::kCount));
    for (const auto& c : kCases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        // The ends are compared exactly, so an eased value lands on its target without a rounding
        // error; only the middle has a tolerance.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        // Out of range progress is clamped.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, InOutCurvesArePointSymmetricAboutTheMiddle) {
    for (int i = 0; i < Easing::kCount; ++i) {
        // The cast relies on the enum's values running from 0 to kCount - 1 without gaps.
        Ease e = Ease(i);
        if (!IsInOut(e)) continue;
        SCOPED_TRACE(Easing::Name(e));
        // For InOutQuad, 0.25 gives 0.125 and 0.75 gives 0.875, which add up to 1.
        for (float t : {0.1f, 0.25f, 0.4f})
            EXPECT_NEAR(Easing::Evaluate(e, t) + Easing::Evaluate(e, 1 - t), 1.0f, 1e-5f);
    }
}

TEST(EaseTest, BackOvershootsByTheGivenAmount) {
    float peak = 0.0f, dip = 0.0f, peakSmall = 0.0f;
    // Finds the extremes by sampling 999 points inside the range, so they are close to the true
    // ones but not exact.
    for (int i = 1; i < 1000; ++i) {
        float t = i / 1000.0f;
        peak = std::max(peak, Easing::Evaluate(Ease::OutBack, t));
        dip = std::min(dip, Easing::Evaluate(Ease::InBack, t));
        peakSmall = std::max(peakSmall, Easing::Evaluate(Ease::OutBack, t, 0.5f));
    }
    // The classic 1.70158 swings about 10 % past the end.
    EXPECT_NEAR(peak, 1.1f, 0.002f);
    EXPECT_NEAR(dip, -0.1f, 0.002f);
    EXPECT_GT(peakSmall, 1.0f);
    // With s as the overshoot, the curve peaks at 1 + 4s³ / (27(s + 1)²): about 1.008 for 0.5 and
    // 1.1 for 1.70158.
    EXPECT_LT(peakSmall, 1.02f);
    // No overshoot: a plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
}
