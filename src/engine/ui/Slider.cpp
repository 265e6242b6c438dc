/*
 * Turns a pointer position into a stored value, and that value into anchors for the fill and the
 * handle. A press or a drag is measured along the drag area as a fraction, mapped onto the range
 * and handed to SetValue, which stores, redraws and then notifies. The range and direction are
 * plain fields, so a change to them shows only at the next setter call or enable.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Ombrix::Engine::UI {

float Slider::Clamp(float v) const {
    // The range may be given backwards: minValue 10 and maxValue 0 still clamp to 0..10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float next = Clamp(v);
    if (next == value_) {
        // The value is the same, but the range or direction may have changed since the last
        // redraw.
        UpdateVisuals();
        return;
    }
    value_ = next;
    // Redraw before notifying, so listeners find the anchors already matching the new value.
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    // Also right for a backwards range: from 10 to 0, the value 7.5 gives (7.5 - 10) / (0 - 10) =
    // 0.25.
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(minValue, maxValue, Mathf::Clamp01(t)));
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = Axis();
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // At t = 0.25 a reversed fill spans 0.75 to 1, a normal one 0 to 0.25.
        if (Reversed())
            set(lo, 1.0f - t);
        else
            set(hi, t);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // Both anchors meet at this point along the axis and keep the full 0..1 span across it.
        float at = Reversed() ? 1.0f - t : t;
        set(lo, at);
        set(hi, at);
        handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::DragArea() const {
    if (RectTransform* h = handleRect.Get(); h && h->parentRectTransform()) return h->parentRectTransform();
    if (RectTransform* f = fillRect.Get(); f && f->parentRectTransform()) return f->parentRectTransform();
    return dynamic_cast<RectTransform*>(transform());
}

void Slider::FollowPointer(const PointerEventData& data) {
    RectTransform* area = DragArea();
    if (!area) return;
    Rect r = area->rect();
    Vector2 local = area->WorldToLocal(data.worldPosition);
    float length = Axis() == 0 ? r.width : r.height;
    if (length <= 0.0f) return;
    // Subtracting the rect's own origin makes the fraction independent of the pivot: with x = -100
    // and width 200, a local x of 50 gives 0.75, or 0.25 once reversed.
    float t = Axis() == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (isActiveAndEnabled() && IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (isActiveAndEnabled() && IsInteractable()) FollowPointer(data);
}

}  // namespace Ombrix::Engine::UI
