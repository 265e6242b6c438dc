/*
 * Turns raw pointer input into press, click and drag calls on components. Process takes one
 * frame's input in the order down, move, up, against a single PressState shared by everything
 * here. Targets come from a raycast that walks the canvases in drawing order and reverses the
 * hits, then from a climb up the parents to the first handler that wants the event. The input hook
 * asks the same state whether a touch belongs to the UI, and copes with being asked before Process
 * has run in that frame.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Ombrix::Engine::UI {

namespace {

struct PressState {
    // Callbacks may disable or destroy these, so they go through Live before a handler is called.
    Ref<Component> press;
    Ref<Component> drag;
    Ref<Graphic> pressGraphic;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool active = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // Whether the press of the current touch began over the UI, and in which frame that was decided.
    bool overUi = false;
    int64_t overUiFrame = -1;
    int64_t processedFrame = -1;
};

PressState& State() {
    static PressState state;
    return state;
}

// While `on` is false the bounds mean nothing and every point passes.
struct Clip {
    bool on = false;
    Vector2 lo, hi;  // world
};

// The clip narrowed to a rect placed at `world` (its world corners, as GetWorldCorners finds them).
Clip Intersect(const Clip& clip, const RectTransform& rt, const Transform::Placement& world) {
    Vector3 c[4];
    rt.GetLocalCorners(c);
    for (auto& p : c) p = Transform::PlacePoint(world, p);
    // The bounds enclose all four corners, so they stay upright even when the rect is rotated.
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (clip.on) {
        // Nested masks keep their overlap: x 0 to 100 inside x 50 to 200 leaves 50 to 100. Without
        // an overlap lo passes hi and no point fits.
        lo = {std::max(lo.x, clip.lo.x), std::max(lo.y, clip.lo.y)};
        hi = {std::min(hi.x, clip.hi.x), std::min(hi.y, clip.hi.y)};
    }
    return {true, lo, hi};
}

// `placement` is the object's world placement: the walk carries it down, one step per object, instead of
// walking up the parents for every object it looks at.
void Collect(SceneObject& object, const Transform::Placement& placement, Canvas* canvas, Vector2 world,
             bool blocks, Clip clip, std::vector<RaycastResult>& out) {
    const ComponentKinds kinds = ComponentKinds::On(object);
    if (kinds.group)
        object.ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            // A group can only narrow what its parents allow, unless it ignores them and starts
            // again from its own flag. Both `blocks` and `clip` are copies, so changes reach this
            // branch and not the siblings.
            if (g->enabled())
                blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        });
    auto* rt = object.transform()->isRect() ? static_cast<RectTransform*>(object.transform()) : nullptr;
    if (rt) {
        if (auto* mask = kinds.mask ? object.GetComponent<RectMask>() : nullptr; mask && mask->enabled())
            clip = Intersect(clip, *rt, placement);
        bool inClip = !clip.on || (world.x >= clip.lo.x && world.x <= clip.hi.x && world.y >= clip.lo.y &&
                                   world.y <= clip.hi.y);
        // Every graphic's hit test lies within its rect: outside it, the graphics need not be looked at.
        if (blocks && inClip && kinds.graphic) {
            // The rect and HitTest work in local coordinates, so the point is taken back through
            // the placement.
            Vector2 local = Transform::InversePlace(placement, world).XY();
            if (rt->rect().Contains(local))
                object.ForEachComponent<Graphic>([&](Graphic* g) {
                    if (g->enabled() && g->raycastTarget && g->HitTest(local)) out.push_back({g, canvas});
                });
        }
    }
    // Children add their hits after the object's own, as they are drawn over it; RaycastAll relies
    // on this order when it reverses the list.
    for (size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = *object.child(i);
        if (child.activeSelf())
            Collect(child, child.transform()->PlacedUnder(placement), canvas, world, blocks, clip, out);
    }
}

PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// A live, enabled handler on an active object.
PointerHandler* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->isActiveAndEnabled() ? AsHandler(c) : nullptr;
}

// Looks at the object's own components in order, then at each parent's, so the nearest willing
// handler wins. A null object gives null.
template <class Wants>
Component* FindHandler(SceneObject* object, Wants wants) {
    for (SceneObject* o = object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = AsHandler(c.get()); h && c->enabled() && wants(*h)) return c.get();
    return nullptr;
}

PointerEventData MakeData(const PressState& s, Vector2 position) {
    PointerEventData d;
    d.position = position;
    d.worldPosition = Canvas::ScreenToWorld(position);
    d.pressPosition = s.pressPosition;
    // Measured from the last position stored, so the data must be made before lastPosition moves
    // on.
    d.delta = position - s.lastPosition;
    d.pressGraphic = s.pressGraphic.Get();
    d.dragging = s.dragging;
    return d;
}

// Decides once per touch, in its first frame, whether it began over the UI. True when it decided just now.
bool EvaluatePressStart() {
    PressState& s = State();
    // Press stamps the same frame, so a query that comes after it uses its answer instead of
    // casting again.
    if (Input::GetPointerDown() && s.overUiFrame != Time::frameCount) {
        s.overUi = bool(EventSystem::Raycast(Input::PointerPosition()));
        s.overUiFrame = Time::frameCount;
        return true;
    }
    return false;
}

void Press(Vector2 position) {
    PressState& s = State();
    RaycastResult hit = EventSystem::Raycast(position);
    // A press that hits nothing still becomes active, with null targets, so that Release runs and
    // clears it like any other.
    SceneObject* from = hit ? hit.graphic->sceneObject() : nullptr;
    s.press = EventSystem::FindPressHandler(from);
    s.drag = EventSystem::FindDragHandler(from);
    s.pressGraphic = hit.graphic;
    // Equal positions make the first delta zero.
    s.pressPosition = s.lastPosition = position;
    s.active = true;
    s.dragging = false;
    s.eligibleForClick = true;
    s.overUi = bool(hit);
    s.overUiFrame = Time::frameCount;
    // The state is complete before any callback runs, so handlers can already read pressed() and
    // dragged().
    PointerEventData data = MakeData(s, position);
    if (auto* d = Live(s.drag)) d->OnInitializePotentialDrag(data);
    if (auto* p = Live(s.press)) p->OnPointerDown(data);
}

void Move(Vector2 position) {
    PressState& s = State();
    PointerHandler* drag = Live(s.drag);
    if (!drag || position == s.lastPosition) return;
    PointerEventData data = MakeData(s, position);
    if (!s.dragging) {
        bool past = Vector2::Distance(position, s.pressPosition) >= EventSystem::dragThreshold;
        // lastPosition stays put below the threshold, so the first drag delta holds the whole way:
        // with a threshold of 10, a press at x 100 does nothing at 106 and begins at 112 with a
        // delta of 12.
        if (drag->UsesDragThreshold() && !past) return;
        s.dragging = true;
        // The data was made while the flag was still false, and the callbacks below need the new
        // value.
        data.dragging = true;
        // The press ends when someone else takes the drag.
        if (s.press.Get() != s.drag.Get()) {
            if (auto* p = Live(s.press)) p->OnPointerUp(data);
            // Cleared so that Release does not send it a second OnPointerUp.
            s.press = nullptr;
            s.eligibleForClick = false;
        }
        drag->OnBeginDrag(data);
    }
    drag->OnDrag(data);
    s.lastPosition = position;
}

void Release(Vector2 position) {
    PressState& s = State();
    PointerEventData data = MakeData(s, position);
    RaycastResult hit = EventSystem::Raycast(position);
    // Both ends climb to a handler, so pressing one child of a button and releasing over another
    // still clicks it. A drag taken by the press handler itself does not cancel the click;
    // data.dragging lets it tell.
    Component* clickHandler = EventSystem::FindPressHandler(hit ? hit.graphic->sceneObject() : nullptr);
    if (auto* p = Live(s.press)) {
        p->OnPointerUp(data);
        // Live is asked again because OnPointerUp may have disabled or destroyed the handler.
        if (s.eligibleForClick && clickHandler == s.press.Get() && Live(s.press)) p->OnPointerClick(data);
    }
    if (s.dragging)
        if (auto* d = Live(s.drag)) d->OnEndDrag(data);
    s.press = nullptr;
    s.drag = nullptr;
    s.pressGraphic = nullptr;
    // overUi stays set, since queries later in the release frame still need it; Process clears it
    // once the pointer is neither held nor just released.
    s.active = false;
    s.dragging = false;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> out;
    Vector2 world = Canvas::ScreenToWorld(screenPosition);
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // Pointer handling can run before this frame's drawing, so the rects are brought up to
        // date first.
        canvas->EnsureLayout();
        SceneObject& root = *canvas->sceneObject();
        if (root.activeSelf())
            Collect(root, root.transform()->WorldPlacement(), canvas, world, true, {}, out);
    }
    // Hits were gathered back to front; reversed, the topmost comes first, which is the one
    // Raycast takes.
    std::reverse(out.begin(), out.end());
    return out;
}

RaycastResult EventSystem::Raycast(Vector2 screenPosition) {
    auto all = RaycastAll(screenPosition);
    return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointOverUI(Vector2 screenPosition) {
    bool decided = EvaluatePressStart();
    const PressState& s = State();
    bool held = Input::GetPointer() || Input::GetPointerUp();
    // A touch that began over the UI counts as over it until its release, wherever it slides.
    if (held && s.overUi && s.overUiFrame >= 0) return true;
    // The press start was just raycast at this very point: nothing can have changed since.
    if (decided && screenPosition == Input::PointerPosition()) return s.overUi;
    return bool(Raycast(screenPosition));
}

void EventSystem::Process() {
    PressState& s = State();
    // Every updating canvas calls in, and a second pass would send the same press or release
    // twice.
    if (s.processedFrame == Time::frameCount) return;
    s.processedFrame = Time::frameCount;
    Vector2 position = Input::PointerPosition();
    if (Input::GetPointerDown()) Press(position);
    // Moving before releasing lets the last stretch of a drag arrive ahead of OnEndDrag. A pointer
    // that goes down and up within one frame passes through all three steps.
    if (s.active && (Input::GetPointer() || Input::GetPointerUp())) Move(position);
    if (s.active && Input::GetPointerUp()) Release(position);
    if (!Input::GetPointer() && !Input::GetPointerUp()) s.overUi = false;
}

Component* EventSystem::pressed() {
    return State().press.Get();
}

Component* EventSystem::dragged() {
    return State().drag.Get();
}

bool EventSystem::isDragging() {
    return State().dragging;
}

Component* EventSystem::FindPressHandler(SceneObject* object) {
    return FindHandler(object, [](const PointerHandler& h) { return h.WantsPress(); });
}

Component* EventSystem::FindDragHandler(SceneObject* object) {
    return FindHandler(object, [](const PointerHandler& h) { return h.WantsDrag(); });
}

void EventSystem::InstallHook() {
    // Set again by each canvas that registers; the lambda captures nothing, so repeating it is
    // harmless.
    Input::SetPointerOverUiHook([](Vector2 p) { return EventSystem::IsPointOverUI(p); });
}

void EventSystem::Reset() {
    // Drops a running press or drag without calling OnPointerUp or OnEndDrag. The frame marks
    // return to -1, so Process can run again even in this frame.
    State() = PressState{};
}

}  // namespace Ombrix::Engine::UI
