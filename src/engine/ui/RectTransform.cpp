/*
 * Turns anchors, pivot, size delta and anchored position into a local rect and a local position.
 * The rect is worked out on demand and cached, while positions are written down the tree by
 * PlaceTree when sizes or anchors change. The position last written is remembered in placed_, so a
 * move made directly on the transform can be told from the layout's own.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace Ombrix::Engine::UI {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    return SceneObject::Create(std::move(name), parent)->UseTransform<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = parent();
    return p && p->isRect() ? static_cast<RectTransform*>(p) : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    // Without a rect parent the anchors add nothing, and the size is the size delta alone.
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    // The rect depends on the parent's as well as on its own values, so the cache holds only while
    // both stamps match.
    if (rectSizes_ == sizesStamp_ && rectHierarchy_ == rectHierarchyStamp()) return rect_;
    // In a parent 400 wide, anchors 0 and 1 with a size delta of -20 give a width of 380. The
    // origin is the pivot, so a centred pivot puts the left edge at -190.
    Rect pr = parentRect();
    Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectSizes_ = sizesStamp_;
    rectHierarchy_ = rectHierarchyStamp();
    return rect_;
}

Vector2 RectTransform::anchoredPosition() const {
    if (!hasPlaced_) return anchoredPosition_;
    Vector3 lp = localPosition();
    // Whatever the transform moved since the last placement counts as part of the anchored
    // position: placed at x 100 and now at 130, it reads 30 more.
    return anchoredPosition_ + Vector2{lp.x - placed_.x, lp.y - placed_.y};
}

Vector2 RectTransform::LayoutPosition() const {
    Rect pr = parentRect();
    // The reference point lies between the anchors at the pivot's share. In a parent running from
    // -200 to 200, anchors 0 and 1 with a pivot of 0.25 give -100.
    Vector2 reference{pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                      pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    return reference + anchoredPosition_;
}

void RectTransform::Place() {
    if (!parentRectTransform()) {
        // A root is placed by its owner (the canvas).
        hasPlaced_ = false;
        return;
    }
    // Takes in outside moves before the layout position is computed; otherwise the write below
    // would undo them.
    anchoredPosition_ = anchoredPosition();
    Vector2 p = LayoutPosition();
    Vector3 lp = localPosition();
    Vector3 next{p.x, p.y, lp.z};
    if (!(next == lp)) SetLocalPosition(next);
    // From here the difference to the local position is zero again, so the same move is not
    // counted twice by the next placement.
    placed_ = next;
    hasPlaced_ = true;
}

void RectTransform::PlaceTree() {
    Place();
    // A child without a rect ends the walk on its branch.
    for (size_t i = 0, n = childCount(); i < n; ++i)
        if (Transform* child = GetChild(i); child->isRect()) static_cast<RectTransform*>(child)->PlaceTree();
}

void RectTransform::UpdateLayout() {
    PlaceTree();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    anchoredPosition_ = anchoredPosition();
    if (!(anchorMin_ == value)) SizesChanged();
    anchorMin_ = value;
    PlaceTree();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    anchoredPosition_ = anchoredPosition();
    if (!(anchorMax_ == value)) SizesChanged();
    anchorMax_ = value;
    PlaceTree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchoredPosition_ = anchoredPosition();
    if (!(anchorMin_ == min) || !(anchorMax_ == max)) SizesChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    PlaceTree();
}

void RectTransform::SetPivot(Vector2 value) {
    anchoredPosition_ = anchoredPosition();
    if (!(pivot_ == value)) SizesChanged();
    pivot_ = value;
    PlaceTree();
}

void RectTransform::SetPivotAndSizeDelta(Vector2 pivot, Vector2 sizeDelta) {
    anchoredPosition_ = anchoredPosition();
    if (!(pivot_ == pivot) || !(sizeDelta_ == sizeDelta)) SizesChanged();
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    PlaceTree();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // The new value replaces whatever was written from outside.
    anchoredPosition_ = value;
    // Clears the outside move first, or Place would add it to the new value. Only this object is
    // placed afterwards: its rect is unchanged, and the children's positions are relative to it.
    if (hasPlaced_) placed_ = localPosition();
    Place();
}

void RectTransform::SetAnchoredPositionX(float x) {
    SetAnchoredPosition({x, anchoredPosition().y});
}

void RectTransform::SetAnchoredPositionY(float y) {
    SetAnchoredPosition({anchoredPosition().x, y});
}

void RectTransform::SetSizeDelta(Vector2 value) {
    anchoredPosition_ = anchoredPosition();
    if (!(sizeDelta_ == value)) SizesChanged();
    sizeDelta_ = value;
    PlaceTree();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    // The lower-left corner measured from the lower-left anchor. With an anchored x of 50, a size
    // delta of 100 and a centred pivot, it is 0, and offsetMax is 100.
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1.0f - pivot_.x), a.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 d = value - offsetMin();
    Vector2 a = anchoredPosition();
    SizesChanged();
    // The opposite corner must stay put, so the size shrinks by the movement and the pivot follows
    // by its share. Moving the left edge by 10 turns width 100 into 90 and x 50 into 55; the right
    // edge stays at 100.
    sizeDelta_ = sizeDelta_ - d;
    SetAnchoredPosition({a.x + d.x * (1.0f - pivot_.x), a.y + d.y * (1.0f - pivot_.y)});
    PlaceTree();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 d = value - offsetMax();
    Vector2 a = anchoredPosition();
    SizesChanged();
    // The mirror case: the size grows by the movement and the lower-left corner stays.
    sizeDelta_ = sizeDelta_ + d;
    SetAnchoredPosition({a.x + d.x * pivot_.x, a.y + d.y * pivot_.y});
    PlaceTree();
}

void RectTransform::Stretch(float inset) {
    SizesChanged();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    // The inset comes off both sides: 10 in a parent 400 wide leaves 380.
    sizeDelta_ = {-2.0f * inset, -2.0f * inset};
    SetAnchoredPosition({});
    PlaceTree();
}

void RectTransform::SetSize(Vector2 size) {
    Rect pr = parentRect();
    // Takes off what the anchors already give: 300 wide in a stretched parent of 400 needs a delta
    // of -100. The result is fixed for the parent's present size; with anchors apart, a later
    // parent resize changes it.
    SetSizeDelta({size.x - pr.width * (anchorMax_.x - anchorMin_.x),
                  size.y - pr.height * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    // The order is bottom-left, top-left, top-right, bottom-right, and the array must have room
    // for four.
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    return InverseTransformPoint(world).XY();
}

}  // namespace Ombrix::Engine::UI
