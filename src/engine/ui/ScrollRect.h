#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"

namespace Ombrix::Engine::UI {

class RectTransform;

enum class MovementType {
    Unrestricted,  // the content goes wherever it is dragged
    Elastic,       // it can be pulled past its edges and springs back
    Clamped,       // it stops at its edges
};

// A view that moves its content by dragging, horizontally and/or vertically, clipped to the viewport (a
// RectMask is added to the viewport when it has none). After a release the content glides on and slows
// (inertia), and an elastic view springs back inside its edges. Runs on unscaled time. Put a raycast-target
// graphic on the viewport so that drags over empty space reach the view; buttons inside still click
// unless the pointer is dragged.
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    // The visible area; null for the view's own rect.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes to bring the content back (about).
    float elasticity = 0.1f;
    bool inertia = true;
    // Part of the speed left after one second.
    float decelerationRate = 0.135f;
    // Normalised position whenever the content moved.
    UIEvent<Vector2> onValueChanged;

    // 0..1 per axis: (0, 0) shows the bottom-left of the content, (1, 1) its top-right.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    bool WantsDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // The content's bounds in the view's local coordinates.
    Rect ContentBounds() const;
    // How far the content must move to be back inside its edges.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    Vector2 LocalPointer(const PointerEventData& data) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace Ombrix::Engine::UI
