/*
 * Turns local placements into world ones and back. No world value is cached: a query climbs the
 * parents through the owning SceneObject, so its cost grows with depth. A local point is scaled,
 * turned and moved, and InversePlace undoes those steps in reverse. The world setters convert
 * through the parent's world values and end in the local setters, which bump version_.
 */
#include "engine/core/Transform.h"

#include <bit>
#include <cstdint>

#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? p->transform() : nullptr;
}

size_t Transform::childCount() const {
    return owner_->childCount();
}

Transform* Transform::GetChild(size_t index) const {
    // An index past the end gives null instead of reaching child, which does not check its range.
    return index < owner_->childCount() ? owner_->child(index)->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner_->SetParent(newParent ? newParent->sceneObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
    return owner_->siblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // SetSiblingIndex clamps to the list, so this huge value means the last place.
    owner_->SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    owner_->SetSiblingIndex(0);
}

Transform* Transform::Find(const char* path) const {
    SceneObject* found = owner_->Find(path);
    return found ? found->transform() : nullptr;
}

// A parent's world placement applied to a local point: scaled, turned, then moved.
Vector3 Transform::PlacePoint(const Placement& w, Vector3 local) {
    Vector2 scaled{local.x * w.scale.x, local.y * w.scale.y};
    Vector2 turned = scaled.Rotated(w.rotation);
    return {w.position.x + turned.x, w.position.y + turned.y, w.position.z + local.z * w.scale.z};
}

Transform::Placement Transform::WorldPlacement() const {
    const Transform* p = parent();
    if (!p) return {localPosition_, localRotation_, localScale_};
    // The recursion reaches the root first and applies one parent at a time on the way back.
    return PlacedUnder(p->WorldPlacement());
}

Vector3 Transform::position() const {
    return WorldPlacement().position;
}

void Transform::SetPosition(Vector3 worldPosition) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::rotation() const {
    const Transform* p = parent();
    // Angles are summed without wrapping, so 270 under a parent at 180 reads 450.
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    SetLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return PlacePoint(WorldPlacement(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return InversePlace(WorldPlacement(), world);
}

Vector3 Transform::InversePlace(const Placement& w, Vector3 world) {
    Vector2 rel = Vector2{world.x - w.position.x, world.y - w.position.y}.Rotated(-w.rotation);
    // An axis flattened to scale 0 has no inverse; it yields 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(rel.x, w.scale.x), div(rel.y, w.scale.y), div(world.z - w.position.z, w.scale.z)};
}

Affine2D Transform::LocalToWorld2D() const {
    const Transform* p = parent();
    if (!p) return Affine2D::TRS(localPosition_.XY(), localRotation_, localScale_.XY());
    // WorldPlacement, then Affine2D::TRS, turning by the parent's angle once when this one adds none.
    Placement pw = p->WorldPlacement();
    float c, s;
    CosSin(pw.rotation * kDeg2Rad, c, s);
    Vector2 scaled{localPosition_.x * pw.scale.x, localPosition_.y * pw.scale.y};
    // With a parent at (5, 0), turned 90 degrees and scaled by 2, local (1, 0) scales to (2, 0)
    // and lands at about (5, 2).
    Vector2 position{pw.position.x + (scaled.x * c - scaled.y * s),
                     pw.position.y + (scaled.x * s + scaled.y * c)};
    float rotation = pw.rotation + localRotation_;
    Vector3 scale = Vector3::Scale(pw.scale, localScale_);
    // Equal bits mean the sine and cosine above can be reused exactly. A 0 against a -0 merely
    // computes them again.
    if (std::bit_cast<uint32_t>(rotation) != std::bit_cast<uint32_t>(pw.rotation))
        CosSin(rotation * kDeg2Rad, c, s);
    return {c * scale.x, -s * scale.y, s * scale.x, c * scale.y, position.x, position.y};
}

}  // namespace Ombrix::Engine
