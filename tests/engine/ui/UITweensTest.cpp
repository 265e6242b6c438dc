/*
 * Starts the UI tween helpers on real elements, runs a fixed number of frames and compares the end
 * values. The first test goes through plain tweens, delayed and unscaled ones, a kill and a
 * destroyed target on one image, so each block starts from the values the last one left. The
 * second samples a shake frame by frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Engine::UI;

namespace {
class UITweensTest : public UiFixture {};
}  // namespace

TEST_F(UITweensTest, EachHelperReachesItsEndAndDiesWithItsTarget) {
    auto* image = Panel("image", {270, 480}, {100, 100});
    auto* group = image->sceneObject()->AddComponent<CanvasGroup>();
    auto* rt = image->rectTransform();
    rt->SetAnchoredPosition({0, 0});
    image->type = ImageType::Filled;
    image->fillAmount = 0.0f;

    UITweens::Fade(image, 0.25f, 0.2f);
    UITweens::Fade(group, 0.0f, 0.2f);
    UITweens::FillAmount(image, 0.75f, 0.2f);
    UITweens::SizeDelta(rt, {40, 60}, 0.2f);
    UITweens::AnchorPosX(rt, 30.0f, 0.2f);
    // The delay equals the length of the X tween, so this one is only due at its end after the
    // second run of 13 frames. Y is therefore not checked after the first.
    UITweens::AnchorPosY(rt, -20.0f, 0.2f).SetDelay(0.2f);
    // The frames must add up to more than 0.2 s; at 1/60 s each, 13 of them give about 0.217 s.
    Frames(13);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    EXPECT_EQ(rt->sizeDelta(), Vector2(40, 60));
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 30.0f);
    Frames(13);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(30, -20));

    UITweens::ColorTo(image, Color::FromHex(0x336699), 0.2f).SetUnscaled();
    UITweens::AnchorPos(rt, {100, 100}, 0.2f).SetUnscaled();
    // With scaled time stopped, only the SetUnscaled tweens can still reach their ends.
    Time::timeScale = 0.0f;
    Frames(13);
    Time::timeScale = 1.0f;
    EXPECT_EQ(image->color, Color::FromHex(0x336699));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 100));

    // Killing by the rect transform stops its tweens.
    UITweens::AnchorPos(rt, {0, 0}, 1.0f);
    Frames(5);
    // A count of 1 also shows that the finished tweens on this rect are no longer held. The kill
    // leaves the position where it was, not at the target.
    EXPECT_EQ(Tweens::Kill(rt), 1);
    Vector2 stopped = rt->anchoredPosition();
    Frames(5);
    EXPECT_EQ(rt->anchoredPosition(), stopped);

    // A destroyed target ends the tween quietly.
    UITweens::Fade(image, 1.0f, 1.0f);
    SceneObject::Destroy(image->sceneObject());
    // Three frames are far short of the one-second fade, so the tween is gone because of its
    // target and not because it ran out.
    Frames(3);
    EXPECT_FALSE(Tweens::IsTweening(image));
}

TEST_F(UITweensTest, ShakeMovesAroundAndComesBack) {
    auto* rt = MakeRect("panel", {270, 480}, {100, 100});
    rt->SetAnchoredPosition({10, 20});
    UITweens::ShakeAnchorPos(rt, 0.5f, {30, 30}, 10, 90.0f, true);
    float furthest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        furthest = std::max(furthest, Vector2::Distance(rt->anchoredPosition(), {10, 20}));
    }
    EXPECT_GT(furthest, 5.0f);
    // Both axes may be off by 30 at once, which puts the furthest point at 30 times the square
    // root of 2, about 42.4; the factor is rounded up a little.
    EXPECT_LE(furthest, 30.0f * 1.4143f);
    Frames(20);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
}
