#pragma once

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace Ombrix::Engine::UI {

// The placement of a UI element inside its parent's rectangle. Anchors are fractions of the parent rect
// (0..1, min and max per axis); where they differ the element stretches with the parent. The pivot is a
// fraction of the element's own rect; the anchored position puts the pivot relative to the anchor reference
// point, and the size delta is the size beyond the distance between the anchors. All in canvas units, y up.
//
// The local position is derived: the pivot's offset from the parent's pivot, in the parent's local space.
// Setters re-place the element (and its children when its rect changes); the canvas re-places its whole
// tree before it draws and before pointer tests. A local or world position written directly (a transform
// tween) is taken over into the anchored position at the next placement, so both kinds of movement work.
// Sibling order is draw order: later siblings over earlier ones.
class RectTransform : public Transform {
public:
    explicit RectTransform(SceneObject* owner) : Transform(owner) { isRect_ = true; }

    // A new active object with a rect transform, under `parent` (or at the root of the active scene).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // Anchors at one point of the parent (both corners the same).
    void SetAnchor(Vector2 point) { SetAnchors(point, point); }
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    void SetSizeDelta(Vector2 value);

    // Edges relative to the anchor corners: lower-left and upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);
    // The size delta that gives this rect size with the current anchors.
    void SetSize(Vector2 size);

    // Own rectangle in local coordinates (the pivot at the origin).
    Rect rect() const;
    // The parent's rect, or an empty one at the origin when the parent is not a rect transform.
    Rect parentRect() const;
    // The parent as a rect transform, or null.
    RectTransform* parentRectTransform() const;
    // Corners in world (canvas-space) coordinates: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // A world point, in this rect's local coordinates.
    Vector2 WorldToLocal(Vector2 world) const;

    // Re-places this element and every rect transform below it.
    void UpdateLayout();
    // SetPivot and SetSizeDelta in one placement of the tree.
    void SetPivotAndSizeDelta(Vector2 pivot, Vector2 sizeDelta);
    // Changes whenever any rect anywhere changes its size, pivot or anchors.
    static uint64_t sizesStamp() { return sizesStamp_; }

private:
    // Takes over a position written from outside, then writes the derived local position.
    void Place();
    void PlaceTree();
    Vector2 LayoutPosition() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The local position as last written by Place (to notice outside writes).
    Vector3 placed_{};
    bool hasPlaced_ = false;

    // rect() as last worked out, valid while no rect's anchors, pivot, size or parent changed.
    static void SizesChanged() { ++sizesStamp_; }
    static inline uint64_t sizesStamp_ = 1;
    mutable Rect rect_{};
    mutable uint64_t rectSizes_ = 0;
    mutable uint64_t rectHierarchy_ = 0;
};

}  // namespace Ombrix::Engine::UI
