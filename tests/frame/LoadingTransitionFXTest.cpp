/*
 * Plays the loading cover in and out and checks its animator state, its callbacks and its progress
 * bar along the way. The fixture builds the cover by hand, then each test starts a transition,
 * lets real time pass with Seconds and looks at the result. Game time is stopped for most of both
 * tests, so whatever still moves must run on unscaled time. Every cover is ended with
 * DisableLoading.
 */
#include <string>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/LoadingTransitionFX.h"

using namespace Ombrix::Engine;
using Type = LoadingTransitionFX::TransitionType;

namespace {

// A cover on a 1080 x 1920 canvas with a bar 400 units wide.
class LoadingTransitionFXTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stays open to the end of SetUp, over the creation of the component and the setting of
        // its references. The first test then expects sizeFill to hold the fill's 400 x 40 before
        // any frame has run.
        ActivationBatch batch;
        auto* root = UI::RectTransform::Create("Transition");
        root->sceneObject()->AddComponent<UI::Canvas>();
        fx = root->sceneObject()->AddComponent<LoadingTransitionFX>();
        auto* cover = UI::RectTransform::Create("Cover", root);
        cover->Stretch();
        fx->coverRect = Ref<UI::RectTransform>(cover);
        group = cover->sceneObject()->AddComponent<UI::CanvasGroup>();
        fx->coverGroup = Ref<UI::CanvasGroup>(group);
        auto* bar = UI::RectTransform::Create("Bar", cover);
        auto* fill = UI::RectTransform::Create("Fill", bar);
        // The width is the full length of the bar; the widths expected in the tests are parts of
        // these 400 units.
        fill->SetSizeDelta({400.0f, 40.0f});
        fx->fillProgressImage = Ref<UI::Image>(fill->sceneObject()->AddComponent<UI::Image>());
        fx->fillBarObject = Ref<SceneObject>(bar->sceneObject());
    }

    // Runs frames for `seconds` of real time.
    void Seconds(float seconds) {
        // Measured on unscaled time, because a loop on scaled time would never end with timeScale
        // at 0. The small tolerance avoids an extra frame when the summed float steps land just
        // short of the end.
        float end = Time::unscaledTime + seconds;
        while (Time::unscaledTime + 1e-4f < end) Frames(1);
    }
    // An active object alone isn't enough: a cover with zero alpha counts as hidden.
    bool CoverShown() const { return group->sceneObject()->activeSelf() && group->alpha > 0.0f; }

    LoadingTransitionFX* fx = nullptr;
    UI::CanvasGroup* group = nullptr;
};

TEST_F(LoadingTransitionFXTest, EachKindCoversThenUncoversAndCallsBackOnce) {
    EXPECT_EQ(fx->sizeFill, (Vector2{400.0f, 40.0f}));
    EXPECT_EQ(fx->animator->currentState(), LoadingTransitionFX::nameAnimIdle);
    EXPECT_FALSE(CoverShown());

    struct Case {
        Type type;
        std::string in, out;
        // Whether the progress bar is expected to be active once the cover is in; only Type2 has
        // it.
        bool bar;
    };
    const Case cases[] = {
        {Type::Type1, "LoadingTransitionInType1", "LoadingTransitionOutType1", false},
        {Type::Type2, "LoadingTransitionInType2", "LoadingTransitionOutType2", true},
        {Type::Type3, "LoadingTransitionInType3", "LoadingTransitionOutType3", false},
    };
    // Clips run on real time: a paused game still sees its cover.
    Time::timeScale = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        int in = 0, out = 0;
        if (c.type == Type::Type1) fx->TransitionType1([&in] { ++in; });
        if (c.type == Type::Type2) fx->TransitionType2(1.0f, 4000.0f, {}, [&in] { ++in; });
        if (c.type == Type::Type3) fx->TransitionType3([&in] { ++in; });
        EXPECT_EQ(fx->transitionType, c.type);
        EXPECT_EQ(fx->animator->currentState(), c.in);
        // Halfway through the clip the callback must not have run yet. The second half gets 0.05 s
        // more, so that frame rounding can't leave the clip just unfinished.
        Seconds(LoadingTransitionFX::kClipSeconds / 2);
        EXPECT_EQ(in, 0);
        Seconds(LoadingTransitionFX::kClipSeconds / 2 + 0.05f);
        EXPECT_EQ(in, 1);
        EXPECT_TRUE(CoverShown());
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_NEAR(fx->coverRect->anchoredPosition().y, 0.0f, 1e-3f);  // Type3 has slid all the way in
        EXPECT_EQ(fx->fillBarObject->activeSelf(), c.bar);

        fx->DisableLoading([&out] { ++out; });
        EXPECT_EQ(fx->animator->currentState(), c.out);
        Seconds(LoadingTransitionFX::kClipSeconds + 0.05f);
        EXPECT_EQ(out, 1);
        // The in callback is counted again after the out clip, to show that leaving doesn't call
        // it a second time.
        EXPECT_EQ(in, 1);
        EXPECT_EQ(fx->animator->currentState(), LoadingTransitionFX::nameAnimIdle);
        // The animator is already idle here, but the cover is only required to be hidden one frame
        // later.
        Frames(1);
        EXPECT_FALSE(CoverShown());
        if (c.bar) {
            EXPECT_EQ(fx->FillWidth(), 0.0f);  // the bar went back to empty
        }
    }
    Time::timeScale = 1.0f;
}

TEST_F(LoadingTransitionFXTest, TheBarGrowsAtItsSpeedToThePartAskedFor) {
    int filled = 0;
    // Half of 400 units at 400 units a second: half a second.
    fx->TransitionType2(0.5f, 400.0f, [&filled] { ++filled; }, {});
    EXPECT_EQ(fx->FillWidth(), 0.0f);
    Time::timeScale = 0.0f;
    Seconds(0.25f);
    // 0.25 s at 400 units a second gives 100 units. The tolerance of 10 is 0.025 s of growth, room
    // for the frame on which the wait ends.
    EXPECT_NEAR(fx->FillWidth(), 100.0f, 10.0f);
    EXPECT_EQ(filled, 0);
    Seconds(0.3f);
    // 0.55 s have passed, enough for 220 units, so an exact 200 shows that growth stops at the
    // part asked for.
    EXPECT_FLOAT_EQ(fx->FillWidth(), 200.0f);
    EXPECT_EQ(filled, 1);
    EXPECT_FLOAT_EQ(fx->fillProgressImage->rectTransform()->sizeDelta().y, 40.0f);

    // Asking again starts the bar from empty.
    fx->TransitionType2(1.0f, 400.0f, {}, {});
    EXPECT_EQ(fx->FillWidth(), 0.0f);
    Seconds(0.2f);
    fx->DisableLoading({});
    // The bar had about 80 units by now (0.2 s at 400 a second) and must be empty at once, without
    // waiting for the out clip to finish.
    EXPECT_EQ(fx->FillWidth(), 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(fx->FillWidth(), 0.0f);  // the growth stopped with the out clip
    Time::timeScale = 1.0f;
}

}  // namespace
