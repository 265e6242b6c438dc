/*
 * Checks that curves and colour gradients interpolate between their keys and keep the outermost
 * key's value beyond them.
 */
#include <gtest/gtest.h>

#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"

using namespace Ombrix::Engine;

TEST(GradientCurveTest, EvaluateBlendsBetweenKeysAndHoldsAtTheEnds) {
    Curve empty;
    EXPECT_FLOAT_EQ(empty.Evaluate(0.3f), 1.0f);
    Curve curve{{0.8f, 0.0f}, {0.2f, 2.0f}, {0.5f, 1.0f}};  // keys sort by time
    struct Case {
        float t, value;
    };
    // 0.35 lies halfway between the keys at 0.2 and 0.5, so 2 and 1 blend to 1.5; 0.65 likewise
    // gives 0.5.
    for (Case c : {Case{0.0f, 2.0f}, {0.2f, 2.0f}, {0.35f, 1.5f}, {0.65f, 0.5f}, {1.0f, 0.0f}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << "at " << c.t;

    Gradient fade = Gradient::Between(Color{1, 0, 0, 1}, Color{0, 0, 1, 0});
    EXPECT_EQ(Gradient().Evaluate(0.7f), Color::White());
    EXPECT_EQ(fade.Evaluate(-1.0f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(fade.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(fade.Evaluate(2.0f), (Color{0, 0, 1, 0}));
}
