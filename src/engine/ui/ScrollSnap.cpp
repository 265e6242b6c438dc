/*
 * Slides a row of panels so that one comes to rest in the centre. The end of a drag, or GoToPanel,
 * picks target_ and sets moving_; LateUpdate then glides the content there and Arrive reports the
 * panel. Content moves go through SetContentX, which also rescales the panels and reports a new
 * centred panel. dragging_ and moving_ exclude each other, and laidOutCount_ shows when the number
 * of children has changed and the panels need placing again.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Ombrix::Engine::UI {

namespace {
// Past an end the content follows the finger at this part of its movement.
constexpr float kPull = 0.35f;
// Closer than this (canvas units) a glide has arrived.
constexpr float kArrived = 0.5f;
}  // namespace

int ScrollSnap::PanelCount() const {
    RectTransform* c = content.Get();
    return c ? int(c->childCount()) : 0;
}

int ScrollSnap::Clamp(int index) const {
    return std::clamp(index, 0, std::max(0, PanelCount() - 1));
}

int ScrollSnap::CentredPanel() const {
    if (spacing <= 0.0f) return 0;
    // At x = -650 and a spacing of 400 this is 1.625, rounded to panel 2.
    return Clamp(int(std::lround(-ContentX() / spacing)));
}

float ScrollSnap::ContentX() const {
    RectTransform* c = content.Get();
    return c ? c->anchoredPosition().x : 0.0f;
}

void ScrollSnap::SetContentX(float x) {
    RectTransform* c = content.Get();
    if (!c) return;
    c->SetAnchoredPositionX(x);
    UpdatePanelLook();
    NoteCentre();
}

float ScrollSnap::LocalPointerX(Vector2 world) const {
    RectTransform* c = content.Get();
    RectTransform* space = c ? c->parentRectTransform() : nullptr;
    return space ? space->WorldToLocal(world).x : world.x;
}

void ScrollSnap::LayoutPanels() {
    RectTransform* c = content.Get();
    if (!c) return;
    int count = int(c->childCount());
    for (int i = 0; i < count; ++i)
        if (auto* panel = dynamic_cast<RectTransform*>(c->GetChild(size_t(i))))
            panel->SetAnchoredPositionX(float(i) * spacing);
    laidOutCount_ = count;
    UpdatePanelLook();
}

void ScrollSnap::UpdatePanelLook() {
    RectTransform* c = content.Get();
    if (!c || sideScale == 1.0f || spacing <= 0.0f) return;
    float x = ContentX();
    int count = int(c->childCount());
    for (int i = 0; i < count; ++i) {
        // With a spacing of 400, a panel 200 off the centre gets 0.5; a sideScale of 0.8 then
        // gives it a scale of 0.9.
        float away = std::min(1.0f, std::fabs(float(i) * spacing + x) / spacing);
        float s = 1.0f + (sideScale - 1.0f) * away;
        c->GetChild(size_t(i))->SetLocalScale({s, s, 1.0f});
    }
}

void ScrollSnap::NoteCentre() {
    int now = CentredPanel();
    if (now == centred_) return;
    // Stored before the event, so a listener that moves the content doesn't get the same panel
    // reported again.
    centred_ = now;
    onPanelCentred.Invoke(now);
}

void ScrollSnap::GoToPanel(int index, bool immediately) {
    if (PanelCount() != laidOutCount_) LayoutPanels();
    target_ = Clamp(index);
    // Set at the start of the move, so two quick NextPanel calls go two panels on.
    selected_ = target_;
    dragging_ = false;
    velocity_ = 0.0f;
    if (immediately || !isActiveAndEnabled()) {
        SetContentX(-float(target_) * spacing);
        Arrive();
        return;
    }
    moving_ = true;
}

void ScrollSnap::Arrive() {
    // Cleared before the event, so that a glide started by a listener isn't cancelled afterwards.
    moving_ = false;
    selected_ = target_;
    onPanelSelected.Invoke(selected_);
}

void ScrollSnap::Start() {
    if (!sceneObject()->GetComponent<RectMask>()) sceneObject()->AddComponent<RectMask>();
    LayoutPanels();
    if (!moving_) SetContentX(-float(selected_) * spacing);
}

void ScrollSnap::OnDisable() {
    // A move cut short still ends on its panel.
    if (moving_ || dragging_) {
        // During a drag target_ still holds an earlier move's panel, so the nearest one replaces
        // it.
        if (dragging_) target_ = CentredPanel();
        dragging_ = false;
        SetContentX(-float(target_) * spacing);
        Arrive();
    }
}

void ScrollSnap::OnInitializePotentialDrag(const PointerEventData&) {
    velocity_ = 0.0f;
}

void ScrollSnap::OnBeginDrag(const PointerEventData& data) {
    if (!content || !isActiveAndEnabled() || PanelCount() == 0) return;
    if (PanelCount() != laidOutCount_) LayoutPanels();
    dragging_ = true;
    moving_ = false;
    // From where the finger went down, so that the content stays under it.
    pointerStart_ = LocalPointerX(Canvas::ScreenToWorld(data.pressPosition));
    contentStart_ = ContentX();
    lastX_ = contentStart_;
    velocity_ = 0.0f;
}

void ScrollSnap::OnDrag(const PointerEventData& data) {
    if (!dragging_) return;
    float x = contentStart_ + (LocalPointerX(data.worldPosition) - pointerStart_);
    float first = 0.0f, last = -float(PanelCount() - 1) * spacing;
    // With three panels 400 apart, last is -800: x = 100 becomes 35 and x = -900 becomes -835.
    if (x > first) x = first + (x - first) * kPull;
    if (x < last) x = last + (x - last) * kPull;
    SetContentX(x);
}

void ScrollSnap::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // The panel nearest to where the drag began. Started at -400 and released at -500, both
    // indexes are 1; a velocity of -900 then turns to panel 2, since content moving left brings up
    // the next one.
    int from = Clamp(int(std::lround(-contentStart_ / std::max(spacing, 1e-3f))));
    int nearest = CentredPanel();
    // A quick flick that has not crossed half a panel still turns one page.
    if (nearest == from && std::fabs(velocity_) > flickSpeed) nearest = from + (velocity_ < 0.0f ? 1 : -1);
    target_ = Clamp(nearest);
    selected_ = target_;
    moving_ = true;
}

void ScrollSnap::LateUpdate() {
    if (!content) return;
    if (PanelCount() != laidOutCount_) LayoutPanels();
    float dt = Time::unscaledDeltaTime;
    float x = ContentX();
    if (dragging_) {
        if (dt > 0.0f) {
            float measured = (x - lastX_) / dt;
            velocity_ += (measured - velocity_) * std::min(1.0f, dt * 30.0f);
        }
        lastX_ = x;
        return;
    }
    if (!moving_) return;
    float goal = -float(target_) * spacing;
    // The exponential keeps the glide independent of the frame rate: at a snapSpeed of 14 a gap of
    // 400 is about 99 after 0.1 s. It only approaches the goal, hence the kArrived cut-off.
    float next = goal + (x - goal) * std::exp(-snapSpeed * dt);
    if (std::fabs(next - goal) < kArrived) {
        SetContentX(goal);
        Arrive();
        return;
    }
    SetContentX(next);
}

}  // namespace Ombrix::Engine::UI
