/*
 * Drives a popup's open and close animation frame by frame and checks its state, its open and
 * close flags, the click blocker and the order of its four callbacks. SetUp builds a small popup
 * and hooks Note to each callback, so a test compares one list of strings instead of many separate
 * flags. The cases cover a full open and close, hiding in the middle of opening, a disabled state
 * machine, and the shake.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix;
using namespace Ombrix::Engine;
using namespace Ombrix::UIManager;

namespace {

// A popup with a panel and a click blocker, its animator wired the way popups wire it.
class PopupAnimatorControllerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The batch lives until the end of SetUp, so it spans the wiring of the panel and the
        // blocker as well as the creation of the objects.
        Ombrix::Engine::ActivationBatch batch;
        auto* root = UI::RectTransform::Create("Canvas");
        root->sceneObject()->AddComponent<UI::Canvas>();
        popup = UI::RectTransform::Create("popup", root);
        popup->Stretch();
        panel = UI::RectTransform::Create("panel", popup);
        panel->SetSizeDelta({400, 300});
        blocker = UI::RectTransform::Create("blocker", popup)->sceneObject();
        // The blocker starts hidden, so when it turns up later the animator has shown it.
        blocker->SetActive(false);
        animator = popup->sceneObject()->AddComponent<PopupAnimatorController>();
        animator->mainContentRect = panel;
        animator->blockClickObj = blocker;
        animator->SetEventStartAnimOpenPopup([this] { Note("start open"); });
        animator->SetEventEndAnimOpenPopup([this] { Note("end open"); });
        animator->SetEventStartAnimClosePopup([this] { Note("start close"); });
        animator->SetEventEndAnimClosePopup([this] { Note("end close"); });
    }

    // Records an event with what the blocker and the parameters were when it came.
    void Note(const std::string& what) {
        // The suffixes show the moment of the call: "start open o" means that open was set, close
        // was not, and the blocker was not yet up. Had the blocker been shown first, the text
        // would be "start open blocked o".
        events.push_back(what + (blocker->activeSelf() ? " blocked" : "") +
                         (animator->GetBool("open") ? " o" : "") + (animator->GetBool("close") ? " c" : ""));
    }
    float Alpha() { return animator->fadeGroup->alpha; }

    UI::RectTransform* popup = nullptr;
    UI::RectTransform* panel = nullptr;
    SceneObject* blocker = nullptr;
    PopupAnimatorController* animator = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(PopupAnimatorControllerTest, OpenAndCloseFollowTheStateRulesOnUnscaledTime) {
    Time::timeScale = 0.0f;  // popups move while the game is paused
    animator->OpenAnimator();
    EXPECT_EQ(animator->state(), PopupAnimatorController::State::Opening);
    EXPECT_TRUE(animator->GetBool("open"));
    EXPECT_FALSE(animator->GetBool("close"));
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.8f);  // the first frame of the clip
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // OpenAnimator puts the panel in its first pose at once, so it never shows at full size, but
    // the start callback waits for the next frame.
    EXPECT_TRUE(events.empty());

    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start open o"}));  // the callback, then the blocker
    EXPECT_TRUE(blocker->activeSelf());
    // The highest scale is kept over the whole clip, because the final scale of 1 would look the
    // same without the overshoot.
    float peak = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        peak = std::max(peak, panel->localScale().x);
    }
    EXPECT_GT(peak, 1.0f);                   // out-back overshoots
    EXPECT_EQ(events.back(), "end open o");  // the blocker is hidden before the callback
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(animator->state(), PopupAnimatorController::State::Open);

    events.clear();
    animator->CloseAnimator();
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_TRUE(animator->GetBool("close"));
    Frames(20);
    // The close clip's end sees close still set; both are cleared after it.
    EXPECT_EQ(events, (std::vector<std::string>{"start close c", "end close c"}));
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_FALSE(animator->GetBool("close"));
    EXPECT_EQ(animator->state(), PopupAnimatorController::State::Closed);
    EXPECT_NEAR(panel->localScale().x, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // The time scale is static, so it is put back for whatever runs next.
    Time::timeScale = 1.0f;
}

TEST_F(PopupAnimatorControllerTest, APopupHiddenWhileOpeningStartsOverNextTime) {
    animator->OpenAnimator();
    Frames(5);
    EXPECT_TRUE(blocker->activeSelf());
    popup->sceneObject()->SetActive(false);
    // Hiding goes straight to the closed state with the close flag set, without playing the close
    // clip. The callback list below confirms that neither an end nor a close was reported.
    EXPECT_EQ(animator->state(), PopupAnimatorController::State::Closed);
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_TRUE(animator->GetBool("close"));
    Frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"start open o"}));  // no end, no close clip while hidden

    events.clear();
    popup->sceneObject()->SetActive(true);
    animator->OpenAnimator();
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.8f);
    Frames(40);
    // Neither entry carries a "c", so the close flag left set by hiding was cleared when the popup
    // opened again. The clip also ran from its start, at 0.8, and not from where it had stopped.
    EXPECT_EQ(events, (std::vector<std::string>{"start open o", "end open o"}));
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);

    // Open stays set after the clip, so hiding it without closing resets it too.
    popup->sceneObject()->SetActive(false);
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_TRUE(animator->GetBool("close"));
}

TEST_F(PopupAnimatorControllerTest, ADisabledStateMachineHoldsItsClip) {
    animator->OpenAnimator();
    Frames(3);
    // Disabling stops the clip where it is and does not reset it, so enabling it again lets the
    // same opening run to its end callback.
    animator->SetEnableAnimator(false);
    float held = panel->localScale().x;
    Frames(30);
    EXPECT_FLOAT_EQ(panel->localScale().x, held);
    animator->SetEnableAnimator(true);
    Frames(30);
    EXPECT_EQ(events.back(), "end open o");
}

TEST_F(PopupAnimatorControllerTest, ShakeStartsFromTheCentreAndComesBack) {
    panel->SetAnchoredPosition({30, 40});
    // A rival move is started on the same panel. If it went on during or after the shake, x would
    // be on its way to 300, or already there, when the last check expects 0.
    UI::UITweens::AnchorPosX(panel, 300.0f, 1.0f);
    animator->Shake(0.3f, {20, 20}, 10, 90.0f, Ease::Linear);
    // The panel jumps from (30, 40) to the centre within the call itself, before a frame has
    // passed, so the shake swings around the centre and not around the old place.
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 0));
    Frames(5);
    EXPECT_NE(panel->anchoredPosition(), Vector2(0, 0));
    Frames(30);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 0));  // the move tween was stopped
}
