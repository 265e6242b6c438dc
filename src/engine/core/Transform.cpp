#include "engine/core/Transform.h"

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
    owner_->SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    owner_->SetSiblingIndex(0);
}

Transform* Transform::Find(const char* path) const {
    SceneObject* found = owner_->Find(path);
    return found ? found->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 worldPosition) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::rotation() const {
    const Transform* p = parent();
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
    Vector3 s = lossyScale();
    Vector2 scaled{local.x * s.x, local.y * s.y};
    Vector2 turned = scaled.Rotated(rotation());
    Vector3 origin = position();
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * s.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 origin = position();
    Vector2 rel = Vector2{world.x - origin.x, world.y - origin.y}.Rotated(-rotation());
    Vector3 s = lossyScale();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(rel.x, s.x), div(rel.y, s.y), div(world.z - origin.z, s.z)};
}

}  // namespace Ombrix::Engine
