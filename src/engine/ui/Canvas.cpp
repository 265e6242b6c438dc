/*
 * Gives each enabled root canvas a screen-space render layer whose callback lays out the tree and
 * then draws it recursively. The list of registered canvases is shared by all of them and supplies
 * the pointer code with their drawing order. Layout runs on enable, before each draw and, for
 * pointer tests, at most once a frame, where it is skipped if nothing it depends on has changed. A
 * nested canvas takes no layer, since the walk from its root draws it.
 */
#include "engine/ui/Canvas.h"

#include "engine/anim/SkeletonGraphic.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Ombrix::Engine::UI {

namespace {
// Both components must be above zero to count as an override; otherwise ScreenSize uses the
// engine's options.
Vector2& ScreenOverride() {
    static Vector2 size{};
    return size;
}

std::vector<Canvas*>& Registered() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Vector2 Canvas::ScreenSize() {
    Vector2 o = ScreenOverride();
    if (o.x > 0.0f && o.y > 0.0f) return o;
    const EngineOptions& options = Engine::Options();
    return {float(options.logicalWidth), float(options.logicalHeight)};
}

void Canvas::SetScreenSize(Vector2 size) {
    ScreenOverride() = size;
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) {
    // The flip undoes itself: on a screen 1920 high, y 100 becomes 1820 and 1820 becomes 100
    // again.
    return {screen.x, ScreenSize().y - screen.y};
}

Vector2 Canvas::WorldToScreen(Vector2 world) {
    return {world.x, ScreenSize().y - world.y};
}

Affine2D Canvas::ScreenModel(const SceneObject& object) {
    const Transform& t = *object.transform();
    // Placing the local origin and the two unit axes gives the offset and columns of the matrix.
    // Local y comes in negated and world y goes out as h - y, so the y axis keeps a positive sign:
    // an unturned, unscaled object at world (10, 20) on a screen 100 high gets {1, 0, 0, 1, 10,
    // 80}.
    Vector3 origin = t.TransformPoint({});
    Vector3 ex = t.TransformPoint({1.0f, 0.0f, 0.0f}) - origin;
    Vector3 ey = t.TransformPoint({0.0f, 1.0f, 0.0f}) - origin;
    float h = ScreenSize().y;
    return {ex.x, -ey.x, -ex.y, ey.y, origin.x, h - origin.y};
}

Canvas::~Canvas() {
    // The layer's callback captures this canvas, so the layer has to go before the canvas does.
    Unregister();
}

void Canvas::Awake() {
    // UI skeletons under a canvas are drawn in the canvas's pass, not on their own.
    SkeletonGraphic::SetCanvasTest(
        [](const SceneObject& o) { return o.GetComponentInParent<Canvas>() != nullptr; });
    sceneObject()->UseTransform<RectTransform>();
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

CanvasScaler* Canvas::scaler() const {
    return sceneObject()->GetComponent<CanvasScaler>();
}

bool Canvas::isRootCanvas() const {
    // Asks from the parent up, so that this canvas itself is never the one found.
    SceneObject* p = sceneObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::SetSorting(std::string layer, int order) {
    sortingLayer_ = std::move(layer);
    sortingOrder_ = order;
    // The sorting is handed over in AddLayer, so a registered canvas leaves and joins again to
    // take it up; an unregistered one passes the new values at its next Register.
    if (layerId_ != 0) {
        Unregister();
        Register();
    }
}

void Canvas::OnEnable() {
    UpdateLayout();
    if (isRootCanvas()) Register();
}

void Canvas::OnDisable() {
    Unregister();
}

void Canvas::Register() {
    layerId_ = RenderSystem::Get().AddLayer(DrawSpace::Screen, sortingLayer_, sortingOrder_,
                                            [this](DrawContext& context) { Draw(context); });
    Registered().push_back(this);
    EventSystem::InstallHook();
}

void Canvas::Unregister() {
    // An id of 0 marks no layer, so this does nothing for a canvas that is not registered and may
    // run twice, from OnDisable and then the destructor.
    if (layerId_ != 0) RenderSystem::Get().RemoveLayer(layerId_);
    layerId_ = 0;
    std::erase(Registered(), this);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    // Sorts a copy by layer index, then order, then layer id for ties, so the shared list keeps
    // its own order.
    std::vector<Canvas*> out = Registered();
    auto& render = RenderSystem::Get();
    std::stable_sort(out.begin(), out.end(), [&render](Canvas* a, Canvas* b) {
        int la = render.SortingLayerIndex(a->sortingLayer_), lb = render.SortingLayerIndex(b->sortingLayer_);
        if (la != lb) return la < lb;
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->layerId_ < b->layerId_;
    });
    return out;
}

void Canvas::Update() {
    // Each canvas that updates calls this; Process drops the calls after the first in a frame.
    EventSystem::Process();
}

Canvas::LayoutSeen Canvas::Seen() const {
    LayoutSeen seen;
    seen.sizes = RectTransform::sizesStamp();
    seen.hierarchy = Transform::rectHierarchyStamp();
    if (RectTransform* rt = rectTransform()) seen.rootVersion = rt->version();
    // A nested canvas leaves screen and scale at their defaults, which compare equal every time:
    // its root takes care of both.
    if (isRootCanvas()) {
        seen.screen = ScreenSize();
        CanvasScaler* s = scaler();
        seen.scaleFactor = s ? s->ScaleFactorFor(seen.screen) : 1.0f;
    }
    return seen;
}

void Canvas::EnsureLayout() {
    // Any layout this frame counts, whether it came from OnEnable, Draw or here.
    if (laidOutFrame_ == Time::frameCount) return;
    // Setters place what they change at once: the tree needs placing again only after a size, a rect's
    // parent or the screen changed.
    if (laidOutFrame_ >= 0 && Seen() == laidOutSeen_) return;
    UpdateLayout();
}

void Canvas::UpdateLayout() {
    laidOutFrame_ = Time::frameCount;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        Vector2 screen = ScreenSize();
        CanvasScaler* s = scaler();
        scaleFactor_ = s ? s->ScaleFactorFor(screen) : 1.0f;
        // The scale divides the screen size below, so zero or less becomes 1.
        if (scaleFactor_ <= 0.0f) scaleFactor_ = 1.0f;
        rt->SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
        rt->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        rt->SetLocalRotation(0.0f);
        // The rect is in canvas units: a 540 by 960 screen at scale 0.5 gets a 1080 by 1920 rect,
        // which the scale brings back to exactly the screen.
        rt->SetPivotAndSizeDelta({0.5f, 0.5f}, {screen.x / scaleFactor_, screen.y / scaleFactor_});
    } else {
        rt->UpdateLayout();
    }
    // Taken after the placement, because placing the rects may itself move the stamps and would
    // otherwise look like a change next time.
    laidOutSeen_ = Seen();
}

void Canvas::Draw(DrawContext& context) {
    if (!sceneObject()->activeInHierarchy()) return;
    // Lays out without the once-a-frame check, so changes made after an earlier pointer test are
    // drawn too.
    UpdateLayout();
    DrawTree(context, *sceneObject(), 1.0f);
    // The walk leaves the last object's alpha and model set.
    context.SetAlpha(1.0f);
    context.ResetModel();
}

void Canvas::DrawTree(DrawContext& context, SceneObject& object, float alpha) {
    if (!object.activeSelf()) return;
    for (auto* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Under an alpha of 0.5 a group at 0.8 gives 0.4, or 0.8 if it ignores its parents. The
        // value is passed by copy, so it fades this branch and not the siblings.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    if (alpha <= 0.0f) return;
    auto* rt = dynamic_cast<RectTransform*>(object.transform());
    bool placed = false;
    // Sets the model at most once per object, and not at all for one with nothing to draw or clip.
    auto place = [&] {
        if (!placed) context.SetModel(ScreenModel(object));
        placed = true;
    };
    if (rt) {
        for (auto* g : object.GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            place();
            context.SetAlpha(alpha);
            g->Draw(context, rt->rect());
        }
    }
    bool clipped = false;
    if (rt) {
        if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
            place();
            Rect r = rt->rect();
            Vector2 c = r.center();
            // The model takes local y downwards, hence the negated centre. Pushed after the
            // object's own graphics, the clip cuts the children and comes off before the next
            // sibling.
            context.PushClip({c.x, -c.y}, r.size());
            clipped = true;
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) DrawTree(context, *object.child(i), alpha);
    if (clipped) context.PopClip();
}

}  // namespace Ombrix::Engine::UI
