/*
 * Runs a table of scene changes against one button and checks after each step that its image's
 * tint and its IsInteractable answer agree with what the step expects. Every case builds its own
 * tree under the fixture's canvas, lets one frame settle it, then alternates a change with a
 * single frame and the checks. A step starts from the state the previous one left, so the order
 * within a case matters, while separate cases share nothing but the canvas. Both top panels are
 * destroyed at the end of a round for that reason.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Engine::UI;

namespace {
class SelectableTest : public UiFixture {};
}  // namespace

// A selectable's tint and interactability follow every change of the groups above it, on the next frame:
// groups locked, switched off, added, destroyed or ignoring their parents, and the selectable moved under
// other parents. Each case starts from `outer` (with an open group) holding `inner` holding the button, and
// `locked`, elsewhere, whose group is not interactable; its steps each change something, then run a frame.
TEST_F(SelectableTest, TintFollowsEveryChangeOfTheGroupsAbove) {
    // The table is built before any tree exists, so its steps can't capture the objects they
    // change. They receive them through this struct, filled anew for each case.
    struct Parts {
        RectTransform *outer, *inner, *locked;
        CanvasGroup *outerGroup, *lockedGroup;
        Button* button;
    };
    // kInactive stands for a button whose branch is switched off: the tint is then expected to be
    // plain white, and interactability isn't checked.
    enum Look { kNormal, kDisabled, kInactive };
    struct Step {
        std::function<void(Parts&)> change;
        Look look;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    auto lock = [](CanvasGroup* g) { g->interactable = false; };
    const std::vector<Case> cases = {
        {"group above locked and opened",
         {{[&](Parts& p) { lock(p.outerGroup); }, kDisabled},
          {[](Parts& p) { p.outerGroup->interactable = true; }, kNormal}}},
        {"locked group switched off and on",
         {{[&](Parts& p) { lock(p.outerGroup); }, kDisabled},
          {[](Parts& p) { p.outerGroup->SetEnabled(false); }, kNormal},
          {[](Parts& p) { p.outerGroup->SetEnabled(true); }, kDisabled}}},
        {"moved under a locked group and back",
         {{[](Parts& p) { p.button->transform()->SetParent(p.locked); }, kDisabled},
          {[](Parts& p) { p.button->transform()->SetParent(p.inner); }, kNormal}}},
        {"a locked group moved above it",
         {{[](Parts& p) { p.inner->SetParent(p.locked); }, kDisabled},
          {[](Parts& p) { p.inner->SetParent(p.outer); }, kNormal}}},
        {"a locked group added between, then destroyed",
         {{[&](Parts& p) { lock(p.inner->sceneObject()->AddComponent<CanvasGroup>()); }, kDisabled},
          {[](Parts& p) { Component::Destroy(p.inner->sceneObject()->GetComponent<CanvasGroup>()); },
           kNormal}}},
        {"a locked group on its own object",
         {{[&](Parts& p) { lock(p.button->sceneObject()->AddComponent<CanvasGroup>()); }, kDisabled}}},
        {"an open group that ignores the locked ones above",
         {{[&](Parts& p) { lock(p.outerGroup); }, kDisabled},
          {[](Parts& p) { p.inner->sceneObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true; },
           kNormal},
          {[&](Parts& p) { lock(p.inner->sceneObject()->GetComponent<CanvasGroup>()); }, kDisabled}}},
        {"a locked group on a plain object above",
         {{[&](Parts& p) {
               // The outer group stays open here, so the disabled look can only come from the
               // group on this object, which is made by SceneObject::Create and not by
               // RectTransform::Create like the other parents.
               SceneObject* plain = SceneObject::Create("plain", p.outer);
               lock(plain->AddComponent<CanvasGroup>());
               p.inner->SetParent(plain->transform());
           },
           kDisabled}}},
        {"opened while its branch was inactive",
         {{[&](Parts& p) { lock(p.outerGroup); }, kDisabled},
          {[](Parts& p) { p.outer->sceneObject()->SetActive(false); }, kInactive},
          {[](Parts& p) {
               // The group opens while the branch is still inactive and the branch wakes in the
               // same step. A button that merely kept its last result would come back with the
               // disabled colour instead of the normal one.
               p.outerGroup->interactable = true;
               p.outer->sceneObject()->SetActive(true);
           },
           kNormal}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parts p{};
        p.outer = Panel("outer", {270, 300}, {300, 200})->rectTransform();
        p.outerGroup = p.outer->sceneObject()->AddComponent<CanvasGroup>();
        p.inner = Panel("inner", {270, 300}, {200, 100}, p.outer)->rectTransform();
        p.button = MakeButton("button", {270, 300}, {100, 50}, nullptr, p.inner);
        p.locked = Panel("locked", {270, 700}, {300, 200})->rectTransform();
        p.lockedGroup = p.locked->sceneObject()->AddComponent<CanvasGroup>();
        lock(p.lockedGroup);
        // The button needs a frame to apply its first tint. The assertion below stops the test if
        // the starting look is wrong, since no later step would mean anything.
        Frames(1);
        auto* image = p.button->sceneObject()->GetComponent<UI::Image>();
        ASSERT_EQ(image->stateTint, p.button->normalColor);

        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            c.steps[i].change(p);
            // One frame is the whole allowance: a change that needs two frames to reach the button
            // fails here.
            Frames(1);
            Look look = c.steps[i].look;
            Color tint = look == kNormal     ? p.button->normalColor
                         : look == kDisabled ? p.button->disabledColor
                                             : Color::White();
            EXPECT_EQ(image->stateTint, tint);
            if (look != kInactive) {
                EXPECT_EQ(p.button->IsInteractable(), look == kNormal);
            }
        }
        // Whichever of the two roots holds the button by now, destroying both removes it. The
        // extra frame runs before the next case builds objects with the same names.
        SceneObject::Destroy(p.outer->sceneObject());
        SceneObject::Destroy(p.locked->sceneObject());
        Frames(1);
    }
}
