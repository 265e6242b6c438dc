/*
 * Checks tweens whose motion is a shape and not a plain run to an end value: shakes, punches and
 * paths. The tests step the engine frame by frame and sample the transform after each one, because
 * strength limits, fading and steady speed show only along the way, not in the final pose. Sample
 * counts and indices follow from frames of 1/60 s, so a tween of 1 s gives 60 samples and the last
 * one is the resting pose.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Random.h"

using namespace Ombrix::Engine;

namespace {
class TweenShapeTest : public TweenTesting::TweenFixture {
protected:
    // Positions of `t` after each frame until the tween ends.
    std::vector<Vector3> Track(Transform* t, Tween tween, int maxFrames = 400) {
        std::vector<Vector3> out;
        // The cap keeps a tween that never ends from hanging the run. The frame in which the tween
        // ends is still sampled, so the last entry is the final position.
        for (int i = 0; i < maxFrames && tween.IsActive(); ++i) {
            Frames(1);
            out.push_back(t->position());
        }
        return out;
    }
};

struct ShapeCase {
    const char* name;
    // A factory and not a ready tween, so that each case can pose its own transform before the
    // tween is made.
    std::function<Tween(Transform*)> make;
};
}  // namespace

TEST_F(TweenShapeTest, ShakesAndPunchesComeBackExactlyToTheStart) {
    const std::vector<ShapeCase> cases = {
        {"shake position",
         [](Transform* t) {
             return Tweens::ShakePosition(t, 1.5f, {0.2f, 0.2f, 0.0f}, 15, 90.0f, true)
                 .SetEase(Ease::InOutQuad);
         }},
        {"shake local position",
         [](Transform* t) {
             return Tweens::ShakeLocalPosition(t, 0.3f, {1, 2, 3}, 30, 180.0f, false);
         }},
        {"shake rotation", [](Transform* t) { return Tweens::ShakeRotation(t, 0.5f, 20.0f); }},
        {"shake scale",
         [](Transform* t) {
             return Tweens::ShakeScale(t, 0.5f, {0.3f, 0.3f, 0.3f});
         }},
        {"punch position",
         [](Transform* t) {
             return Tweens::PunchPosition(t, {0.5f, 1.0f, 0.0f}, 0.4f);
         }},
        {"punch rotation", [](Transform* t) { return Tweens::PunchRotation(t, 45.0f, 0.4f, 6, 0.5f); }},
        {"punch scale",
         [](Transform* t) {
             return Tweens::PunchScale(t, {0.2f, 0.2f, 0.0f}, 0.4f, 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeTransform();
        t->SetPosition({0.37f, -1.21f, 0.5f});
        t->SetLocalRotation(12.5f);
        t->SetLocalScale({1.1f, 0.9f, 1.0f});
        Tween tween = c.make(t);
        bool moved = false;
        // The longest case lasts 1.5 s, or 90 frames, so 200 leaves ample room and still bounds
        // the loop.
        for (int i = 0; i < 200 && tween.IsActive(); ++i) {
            Frames(1);
            // Each case drives just one of the three properties, so a change in any of them
            // counts. Without this flag a tween that did nothing would pass the checks below.
            moved = moved || t->position() != Vector3(0.37f, -1.21f, 0.5f) || t->localRotation() != 12.5f ||
                    t->localScale() != Vector3(1.1f, 0.9f, 1.0f);
        }
        EXPECT_TRUE(moved);
        EXPECT_FALSE(tween.IsActive());
        // Exact comparison on purpose: an offset added and taken away again could leave a rounding
        // error. The two properties the case does not drive must be untouched as well.
        EXPECT_EQ(t->position(), Vector3(0.37f, -1.21f, 0.5f));
        EXPECT_EQ(t->localRotation(), 12.5f);
        EXPECT_EQ(t->localScale(), Vector3(1.1f, 0.9f, 1.0f));
    }
}

TEST_F(TweenShapeTest, ShakeStaysWithinItsStrengthFadesAndRepeatsWithTheSeed) {
    auto run = [this](uint64_t seed) {
        // Seed before the tween is made, so that whatever it draws from Random comes from this
        // seed. Each run plays to its end before the next one seeds again.
        Random::InitState(seed);
        Transform* t = MakeTransform();
        return Track(
            t, Tweens::ShakePosition(t, 1.0f, {2.0f, 1.0f, 0.0f}, 20, 60.0f, true).SetEase(Ease::Linear));
    };
    std::vector<Vector3> a = run(5), b = run(5), c = run(6);
    EXPECT_EQ(a.size(), 60u);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    float early = 0.0f, late = 0.0f;  // largest offset in the first and the last third
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_LE(std::fabs(a[i].x), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(a[i].y), 1.0f + 1e-4f);
        EXPECT_EQ(a[i].z, 0.0f);
        float size = a[i].XY().Length();
        // Samples 0 to 19 are the first third and 40 to 59 the last; the middle third is left out
        // so that the two sizes are clearly apart.
        if (i < 20) early = std::max(early, size);
        if (i >= 40) late = std::max(late, size);
    }
    EXPECT_GE(early, 1.0f - 1e-4f);
    EXPECT_LT(late, early * 0.7f);
}

TEST_F(TweenShapeTest, ShakeWithoutRandomnessSwingsBackAndForthOnOneAxis) {
    Transform* t = MakeTransform();
    std::vector<float> angles;
    Tween shake = Tweens::ShakeRotation(t, 1.0f, 10.0f, 5, 0.0f, false).SetEase(Ease::Linear);
    // Entry i is taken after frame i + 1, so 0.2 s, which is frame 12, is found at index 11, and 1
    // s at index 59.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        angles.push_back(t->localRotation());
    }
    // Five shakes of 0.2 s: the polyline peaks at +10, -10, +10, -10 and comes home at 1 s.
    EXPECT_NEAR(angles[11], 10.0f, 1e-3f);
    EXPECT_NEAR(angles[23], -10.0f, 1e-3f);
    EXPECT_NEAR(angles[35], 10.0f, 1e-3f);
    EXPECT_NEAR(angles[47], -10.0f, 1e-3f);
    EXPECT_EQ(angles[59], 0.0f);
    EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenShapeTest, PathPassesThroughItsPointsAtSteadySpeedAndEndsOnTheLast) {
    // Both legs are 5 units long (3-4-5 triangles), so the curve is at least 10 units and a frame
    // covers about a sixth of a unit or a little more. A sample can therefore miss the middle
    // point by about half of that, which is why the check on the nearest one allows 0.12.
    const Vector3 mid{3.0f, 4.0f, 0.0f}, last{6.0f, 0.0f, 0.0f};
    Transform* t = MakeTransform();
    // The first point is where the object stands: taken as the start, not as a segment of its own.
    std::vector<Vector3> track =
        Track(t, Tweens::Path(t, {Vector3{}, mid, last}, 1.0f, 10).SetEase(Ease::Linear));
    ASSERT_EQ(track.size(), 60u);
    EXPECT_EQ(track.back(), last);
    float nearest = 1e9f, shortest = 1e9f, longest = 0.0f;
    Vector3 previous{};
    for (const Vector3& p : track) {
        nearest = std::min(nearest, (p - mid).Length());
        float step = (p - previous).Length();
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
        previous = p;
    }
    EXPECT_LT(nearest, 0.12f);
    // Walking the curve's parameter evenly would vary the step twofold on this path.
    EXPECT_LT(longest / shortest, 1.15f);

    // Relative points are offsets from the start; the path's length sets a speed-based duration.
    Transform* u = MakeTransform();
    u->SetPosition({10.0f, 10.0f, 0.0f});
    // One point, 3 units away, at 1.5 units per second: 2 s, or 120 frames. The 131 frames run
    // below go past that, and the end is 10 + 3 = 13 in y.
    Tween rel = Tweens::Path(u, {{0.0f, 3.0f, 0.0f}}, 1.5f).SetRelative().SetSpeedBased();
    Frames(1);
    EXPECT_NEAR(rel.Duration(), 2.0f, 1e-4f);
    Frames(130);
    EXPECT_EQ(u->position(), Vector3(10.0f, 13.0f, 0.0f));
}
