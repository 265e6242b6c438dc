/*
 * Moves a content rect inside a view by drag, glide, edge spring or normalised position. The
 * pointer handlers record where a drag began and place the content from there. LateUpdate does the
 * rest: it glides or springs while no drag is on, measures velocity_ while one is, and reports
 * movement by comparing with previousPosition_. The edge rules sit in CalculateOffset, in the
 * view's local space, and positions are written through SetContentPosition, which holds back an
 * axis that is switched off.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Ombrix::Engine::UI {

namespace {
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Pull past an edge grows ever more slowly with the distance dragged.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // k stays below 1, so the result never reaches viewSize: a pull of 100 in a view of 400 gives
    // k = 1 - 1 / 1.1375 = 0.121, about 48 units.
    float k = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::Start() {
    RectTransform* view = View();
    if (view && !view->sceneObject()->GetComponent<RectMask>()) view->sceneObject()->AddComponent<RectMask>();
    if (RectTransform* c = content.Get()) {
        previousPosition_ = c->anchoredPosition();
        hasPrevious_ = true;
    }
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (!c || !view) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo = view->WorldToLocal(corners[0].XY()), hi = lo;
    for (auto& p : corners) {
        Vector2 q = view->WorldToLocal(p.XY());
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return Rect::MinMax(lo, hi);
}

// `delta` is a move not yet made: the edges are tested as if the content had already shifted by
// it, so a caller can correct a position before writing it.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (movementType == MovementType::Unrestricted || !c || !view) return offset;
    Rect v = view->rect();
    Rect b = ContentBounds();
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float vMin = AxisOf(v.min(), axis), vMax = AxisOf(v.max(), axis);
        float cMin = AxisOf(b.min(), axis) + AxisOf(delta, axis),
              cMax = AxisOf(b.max(), axis) + AxisOf(delta, axis);
        // Content smaller than the view rests on its pivot side.
        float excess = (vMax - vMin) - (cMax - cMin);
        // With a view of 400 and content of 300 the excess is 100; a pivot of 1 lowers cMin by 100
        // and leaves cMax, so the content's upper edge is brought to the view's upper edge.
        if (excess > 0.0f) {
            cMin -= excess * AxisOf(pivot, axis);
            cMax += excess * (1.0f - AxisOf(pivot, axis));
        }
        if (cMin > vMin)
            Axis(offset, axis) = vMin - cMin;
        else if (cMax < vMax)
            Axis(offset, axis) = vMax - cMax;
    }
    return offset;
}

// The content's parent space is the one its anchored position moves in, so the difference of two
// results can be added to that position directly.
Vector2 ScrollRect::LocalPointer(const PointerEventData& data) const {
    RectTransform* c = content.Get();
    RectTransform* space = c ? c->parentRectTransform() : nullptr;
    if (!space) space = View();
    return space ? space->WorldToLocal(data.worldPosition) : data.worldPosition;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || !isActiveAndEnabled()) return;
    dragging_ = true;
    // From where the finger went down, so that the content stays under it.
    PointerEventData start = data;
    start.worldPosition = Canvas::ScreenToWorld(data.pressPosition);
    pointerStart_ = LocalPointer(start);
    // Stays fixed for the whole drag: OnDrag works from this start, so the damping past an edge
    // doesn't build up from one event to the next.
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c || !isActiveAndEnabled()) return;
    Vector2 position = contentStart_ + (LocalPointer(data) - pointerStart_);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    // This puts the content on its edge; an elastic view then gives part of the pull back. Dragged
    // 100 past the upper limit of a 400 view, the offset is -100 and RubberDelta about -48, so the
    // content ends 48 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect v = View()->rect();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // velocity_ keeps the value LateUpdate last measured, and the glide or the spring starts with
    // it.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0.0f && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity_, axis);
            if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                float& p = Axis(position, axis);
                p = SmoothDamp(p, p + AxisOf(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
            } else if (inertia) {
                // The power of dt makes the slowing independent of the frame rate: at 0.135 a
                // speed of 1000 is 135 after one second, in however many frames.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                Axis(position, axis) += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    Vector2 now = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0.0f && hasPrevious_) {
        Vector2 measured = (now - previousPosition_) / dt;
        // The share of the new measurement grows with the frame time, 16% at 0.016 s and all of it
        // from 0.1 s, which evens out jerky movement.
        velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10.0f));
    }
    // Compares positions instead of relying on the setters, so a move made by other code is
    // reported too; the first position seen is only recorded.
    if (!hasPrevious_ || now != previousPosition_) {
        if (hasPrevious_) onValueChanged.Invoke(normalizedPosition());
        previousPosition_ = now;
        hasPrevious_ = true;
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = View();
    if (!view || !content) return {};
    Rect v = view->rect();
    Rect b = ContentBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float vMin = AxisOf(v.min(), axis), cMin = AxisOf(b.min(), axis);
        float room = AxisOf(b.size(), axis) - AxisOf(v.size(), axis);
        // With a view from 0 to 400 and content from -150 to 850, room is 600 and the result 150 /
        // 600 = 0.25. Without room to scroll it is 0 or 1, which avoids dividing by zero.
        Axis(out, axis) = room <= 0.0f ? (vMin > cMin ? 1.0f : 0.0f) : (vMin - cMin) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    Rect v = view->rect();
    Rect b = ContentBounds();
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float room = AxisOf(b.size(), axis) - AxisOf(v.size(), axis);
        float wantMin = AxisOf(v.min(), axis) - AxisOf(value, axis) * room;
        Axis(position, axis) += wantMin - AxisOf(b.min(), axis);
    }
    SetContentPosition(position);
    // Otherwise an earlier glide would carry the content on from its new position.
    velocity_ = {};
}

}  // namespace Ombrix::Engine::UI
