#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Engine::UI;

namespace {
class EventSystemTest : public UiFixture {};
}  // namespace

TEST_F(EventSystemTest, RaycastFindsTheTopMostTargetByCanvasThenHierarchy) {
    auto* back = Panel("back", {270, 480}, {300, 300});
    Panel("child", {270, 480}, {100, 100}, back->rectTransform());
    Panel("later sibling", {330, 480}, {100, 100});
    auto* label = Panel("not a target", {270, 480}, {50, 50});
    label->raycastTarget = false;
    auto* hidden = Panel("inactive", {270, 480}, {50, 50});
    hidden->sceneObject()->SetActive(false);
    auto* off = Panel("disabled", {270, 480}, {50, 50});
    off->SetEnabled(false);

    EXPECT_EQ(TopAt({270, 480}), "child");
    EXPECT_EQ(TopAt({320, 480}), "later sibling");  // the later sibling covers the parent's child
    EXPECT_EQ(TopAt({150, 480}), "back");
    EXPECT_EQ(TopAt({10, 10}), "");

    // Moving the parent last in its list puts it, with its child, over the sibling.
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(TopAt({320, 480}), "child");

    // A canvas sorted in front wins whatever the hierarchy.
    auto* overlay = RectTransform::Create("Overlay");
    auto* front = overlay->sceneObject()->AddComponent<Canvas>();
    front->SetSorting("Default", 5);
    Panel("on the front canvas", {270, 480}, {20, 20}, overlay);
    EXPECT_EQ(TopAt({270, 480}), "on the front canvas");
    front->SetSorting("Default", -5);
    EXPECT_EQ(TopAt({270, 480}), "child");
}

TEST_F(EventSystemTest, GroupsAndMasksDecideWhatTheRaycastSees) {
    Panel("under", {270, 480}, {400, 400});
    auto* popup = Panel("popup", {270, 480}, {200, 200});
    auto* group = popup->sceneObject()->AddComponent<CanvasGroup>();
    Panel("inside", {270, 480}, {50, 50}, popup->rectTransform());
    EXPECT_EQ(TopAt({270, 480}), "inside");

    group->blocksRaycasts = false;
    EXPECT_EQ(TopAt({270, 480}), "under");
    // A nested group that ignores its parents blocks again.
    auto* inner = popup->transform()->GetChild(0)->sceneObject()->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_EQ(TopAt({270, 480}), "inside");
    EXPECT_EQ(TopAt({200, 480}), "under");
    group->blocksRaycasts = true;

    // A mask clips the hits of what lies outside it.
    popup->sceneObject()->AddComponent<RectMask>();
    Panel("sticking out", {270, 650}, {60, 200}, popup->rectTransform());
    EXPECT_EQ(TopAt({270, 570}), "sticking out");
    EXPECT_EQ(TopAt({270, 660}), "under");
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverAnInteractableButton) {
    int clicks = 0;
    Button* button = MakeButton("button", {270, 480}, {200, 100}, &clicks);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    Down({270, 480});
    EXPECT_TRUE(button->isPressed());
    Move({270, 700});
    Up({270, 700});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    // Pressed and released within one frame still clicks.
    Input::Inject({PointerEventType::Down, {260, 470}});
    Input::Inject({PointerEventType::Up, {260, 470}});
    Frames(1);
    EXPECT_EQ(clicks, 2);

    button->interactable = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 2);
    button->interactable = true;

    // A group above that is not interactable locks it; one that stops raycasts lets the press through.
    auto* group = root()->sceneObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 2);
    group->interactable = true;
    Tap({270, 480});
    EXPECT_EQ(clicks, 3);

    // A blocker drawn over it swallows the press.
    Panel("blocker", {270, 480}, {540, 960})->color = Color::Clear();
    Tap({270, 480});
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, DisabledButtonsAreTintedAndPressedOnesShrink) {
    Button* button = MakeButton("button", {270, 480}, {200, 100}, nullptr);
    auto* icon = Panel("icon", {270, 480}, {20, 20}, dynamic_cast<RectTransform*>(button->transform()));
    Frames(1);
    EXPECT_EQ(icon->stateTint, button->normalColor);
    button->interactable = false;
    Frames(1);
    EXPECT_EQ(icon->stateTint, button->disabledColor);
    button->interactable = true;

    Down({270, 480});
    Frames(10);
    EXPECT_NEAR(button->transform()->localScale().x, button->pressScale, 1e-3f);
    Up({270, 480});
    Frames(20);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-3f);

    // Quick taps while it springs back do not shrink it for good.
    for (int i = 0; i < 4; ++i) Tap({270, 480});
    Frames(20);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(EventSystemTest, ATouchThatBeganOverTheUiStaysOverItUntilItLifts) {
    MakeButton("button", {270, 100}, {200, 100}, nullptr);
    EXPECT_TRUE(Input::IsPointOverUI({270, 100}));
    EXPECT_FALSE(Input::IsPointOverUI({270, 600}));

    // Asked in the very frame of the press, before any canvas ran (a board updating first).
    Input::Inject({PointerEventType::Down, {270, 100}});
    Input::BeginFrame();
    EXPECT_TRUE(Input::IsPointerOverUI());
    Input::EndFrame();
    Input::Reset();
    EventSystem::Reset();

    Down({270, 100});
    EXPECT_TRUE(Input::IsPointerOverUI());
    Move({270, 600});  // dragged off the button onto the board
    EXPECT_TRUE(Input::IsPointerOverUI());
    Up({270, 600});
    Frames(1);
    EXPECT_FALSE(Input::IsPointerOverUI());

    // A touch that began on the board is not over the UI while it moves there.
    Down({270, 600});
    EXPECT_FALSE(Input::IsPointerOverUI());
    Move({270, 620});
    EXPECT_FALSE(Input::IsPointerOverUI());
    Up({270, 620});
}

TEST_F(EventSystemTest, SliderFollowsThePressAndTheDrag) {
    auto* track = Panel("track", {270, 480}, {400, 40});
    auto* fill = RectTransform::Create("fill", track->rectTransform());
    fill->Stretch();
    auto* area = RectTransform::Create("handle area", track->rectTransform());
    area->Stretch();
    auto* handle = RectTransform::Create("handle", area);
    handle->SetSizeDelta({30, 30});
    auto* slider = track->sceneObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });

    Down({170, 480});  // a quarter along the 400-pixel track (from x = 70)
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    Move({175, 480});  // sliders drag from the first movement
    EXPECT_NEAR(slider->value(), 0.2625f, 1e-3f);
    Move({600, 300});  // past the end, and off it
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Up({600, 300});
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);

    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.5f);
    EXPECT_NEAR(handle->position().x, 270.0f, 1e-3f);

    slider->direction = SliderDirection::RightToLeft;
    slider->wholeNumbers = true;
    slider->maxValue = 10.0f;
    Down({170, 480});
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);  // 7.5 rounded, measured from the right
    Up({170, 480});
}

TEST_F(EventSystemTest, ToggleFlipsOnClick) {
    auto* box = Panel("box", {270, 480}, {80, 80});
    auto* mark = Panel("mark", {270, 480}, {40, 40}, box->rectTransform());
    auto* toggle = box->sceneObject()->AddComponent<Toggle>();
    toggle->graphic = mark;
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    EXPECT_FALSE(mark->sceneObject()->activeSelf());
    Tap({270, 480});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->sceneObject()->activeSelf());
    Tap({270, 480});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, ScrollViewDragsItsContentAndTakesTheDragFromButtons) {
    auto* view = Panel("view", {270, 480}, {300, 400});
    view->color = Color::Clear();
    auto* content = RectTransform::Create("content", view->rectTransform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0, 1000});
    int clicks = 0;
    auto* item = RectTransform::Create("item", content);
    item->SetAnchors({0, 1}, {1, 1});
    item->SetPivot({0.5f, 1.0f});
    item->SetSizeDelta({0, 100});
    item->sceneObject()->AddComponent<UI::Image>();
    item->sceneObject()->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    Frames(1);
    EXPECT_NE(view->sceneObject()->GetComponent<RectMask>(), nullptr);

    // A tap on the item clicks it.
    Tap({270, 300});
    EXPECT_EQ(clicks, 1);

    // A drag that starts on the item scrolls and does not click.
    Down({270, 300});
    Move({270, 290});
    Move({270, 200});
    EXPECT_TRUE(scroll->isDragging());
    // The content stays under the finger, from where it went down.
    EXPECT_NEAR(content->anchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 100.0f / 600.0f, 1e-3f);
    Up({270, 200});
    EXPECT_EQ(clicks, 1);
    // It glides on after the release and comes to rest.
    Frames(300);
    EXPECT_GT(content->anchoredPosition().y, 110.0f);
    EXPECT_EQ(scroll->velocity(), Vector2{});

    // Pulled past its top edge it springs back once released.
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    Down({270, 400});
    Move({270, 500});
    Move({270, 700});
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f);  // rubber band: less than the 300 dragged past the edge
    Up({270, 700});
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);

    // Clamped views stop at the edge.
    scroll->movementType = MovementType::Clamped;
    Down({270, 400});
    Move({270, 500});
    Move({270, 700});
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    Up({270, 700});
}

// Pointer tests of later frames (headless, nothing drawn) see the layout that the screen and the sizes of
// that frame make, and rects moved from outside stay where they were moved.
TEST_F(EventSystemTest, PointerTestsOfLaterFramesSeeTheLayoutOfTheirFrame) {
    // 40 x 40 in the screen's top-right corner.
    auto* corner = RectTransform::Create("corner", root());
    corner->sceneObject()->AddComponent<UI::Image>();
    corner->SetAnchor({1.0f, 1.0f});
    corner->SetPivot({1.0f, 1.0f});
    corner->SetSizeDelta({40, 40});
    corner->SetAnchoredPosition({});
    Frames(1);
    EXPECT_EQ(TopAt({530, 10}), "corner");
    Frames(1);
    EXPECT_EQ(TopAt({530, 10}), "corner");  // nothing changed

    Canvas::SetScreenSize({600, 960});
    Frames(1);
    EXPECT_EQ(TopAt({530, 10}), "");
    EXPECT_EQ(TopAt({590, 10}), "corner");

    // Moved as a tween moves it, it is hit where it went.
    Frames(1);
    Vector3 p = corner->localPosition();
    corner->SetLocalPosition({p.x, p.y - 100.0f, p.z});
    Frames(1);
    EXPECT_EQ(TopAt({590, 10}), "");
    EXPECT_EQ(TopAt({590, 110}), "corner");
    Frames(1);
    EXPECT_EQ(TopAt({590, 110}), "corner");
}

// Between two raycasts, in the same frame and in the next, the hits follow whatever changed: placements of
// parents (moved, turned, scaled), order, activity, groups, masks and parents. Each case starts from the same
// scene: `under` (400 x 400), then `frame` (200 x 100) with `dot` (40 x 40) at its centre, then `other`, a
// small turned and scaled rect in a corner, all in `scene` stretched over the screen.
TEST_F(EventSystemTest, HitsFollowWhatChangedSinceTheLastRaycast) {
    struct Parts {
        RectTransform *scene, *under, *frame, *dot, *other;
    };
    using Hits = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(Parts&)> change;
        std::vector<std::pair<Vector2, Hits>> expected;
    };
    const std::vector<Case> cases = {
        {"nothing",
         [](Parts&) {},
         {{{270, 480}, {"dot", "frame", "under"}}, {{350, 480}, {"frame", "under"}}}},
        {"parent moved",
         [](Parts& p) {
             p.frame->SetAnchoredPosition(p.frame->anchoredPosition() + Vector2{100, 0});
         },
         {{{370, 480}, {"dot", "frame", "under"}},
          {{280, 480}, {"frame", "under"}},
          {{180, 480}, {"under"}}}},
        {"parent turned a quarter",
         [](Parts& p) { p.frame->SetLocalRotation(90.0f); },
         {{{270, 400}, {"frame", "under"}},
          {{350, 480}, {"under"}},
          {{285, 495}, {"dot", "frame", "under"}}}},
        {"parent scaled",
         [](Parts& p) {
             p.frame->SetLocalScale({2, 2, 1});
         },
         {{{305, 480}, {"dot", "frame", "under"}}, {{460, 480}, {"frame", "under"}}}},
        {"under made the last sibling",
         [](Parts& p) { p.under->SetAsLastSibling(); },
         {{{270, 480}, {"under", "dot", "frame"}}}},
        {"parent deactivated",
         [](Parts& p) { p.frame->sceneObject()->SetActive(false); },
         {{{270, 480}, {"under"}}}},
        {"group on the parent stops raycasts",
         [](Parts& p) { p.frame->sceneObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {{{270, 480}, {"under"}}}},
        {"masked inside a scaled parent",
         [](Parts& p) {
             p.frame->sceneObject()->AddComponent<RectMask>();
             p.dot->SetAnchoredPosition(p.dot->anchoredPosition() + Vector2{0, 60});
             p.frame->SetLocalScale({2, 2, 1});
         },
         {{{270, 390}, {"dot", "frame", "under"}}, {{270, 370}, {"under"}}}},
        {"moved under a turned, scaled parent where it was",
         [](Parts& p) {
             // Anchored at the centre of its parent, as of the one it goes to.
             p.dot->SetAnchor({0.5f, 0.5f});
             p.dot->SetAnchoredPosition({});
             p.dot->SetParent(p.other);
         },
         {{{285, 480}, {"dot", "frame", "under"}}, {{300, 480}, {"frame", "under"}}}},
        {"stretched over its parent, moved under a larger one",
         [](Parts& p) {
             p.dot->SetAnchors({0, 0}, {1, 1});
             p.dot->SetSizeDelta({});
             p.dot->SetAnchoredPosition({});
             EXPECT_EQ(p.dot->rect().size(), (Vector2{200, 100}));
             p.dot->SetParent(p.under, false);
         },
         {{{270, 300}, {"dot", "under"}}, {{270, 480}, {"frame", "dot", "under"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parts p{};
        p.scene = RectTransform::Create("scene", root());
        p.scene->Stretch();
        p.under = Panel("under", {270, 480}, {400, 400}, p.scene)->rectTransform();
        p.frame = Panel("frame", {270, 480}, {200, 100}, p.scene)->rectTransform();
        p.dot = Panel("dot", {270, 480}, {40, 40}, p.frame)->rectTransform();
        p.other = Panel("other", {40, 40}, {20, 20}, p.scene)->rectTransform();
        p.other->SetLocalRotation(30.0f);
        p.other->SetLocalScale({0.5f, 0.5f, 1.0f});
        Frames(1);
        ASSERT_EQ(TopAt({270, 480}), "dot");

        c.change(p);
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame == 0 ? "same frame" : "next frame");
            for (const auto& [at, hits] : c.expected) {
                Hits names;
                for (const RaycastResult& hit : EventSystem::RaycastAll(at))
                    names.push_back(hit.graphic->sceneObject()->name);
                EXPECT_EQ(names, hits) << "at " << at.x << ", " << at.y;
            }
            Frames(1);
        }
        SceneObject::Destroy(p.scene->sceneObject());
        Frames(1);
    }
}
