#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Affine2D.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine {

class SceneObject;

// Placement of a scene object: local position, rotation (degrees about z) and scale, relative to the parent.
// The hierarchy itself lives on SceneObject; these accessors read it from there.
class Transform : public Object {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    ~Transform() override = default;

    SceneObject* sceneObject() const { return owner_; }
    Transform* parent() const;
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by name, or a path of names joined by '/'.
    Transform* Find(const char* path) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        ++version_;
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        ++version_;
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        ++version_;
    }
    Vector3 localEulerAngles() const { return {0.0f, 0.0f, localRotation_}; }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(e.z); }

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);

    // World position, rotation and scale, found in one walk up the parents.
    struct Placement {
        Vector3 position;
        float rotation;
        Vector3 scale;
    };
    Placement WorldPlacement() const;
    // This transform's world placement under a parent whose world placement is `parentWorld` (one step of
    // WorldPlacement, for walks down the tree).
    Placement PlacedUnder(const Placement& parentWorld) const {
        return {PlacePoint(parentWorld, localPosition_), parentWorld.rotation + localRotation_,
                Vector3::Scale(parentWorld.scale, localScale_)};
    }
    // SetPosition and SetRotation with the parent's world placement read once beforehand, for many children
    // of one parent: the same numbers, without a walk up the parents each.
    void SetPositionUnder(const Placement& parentWorld, Vector3 worldPosition) {
        SetLocalPosition(InversePlace(parentWorld, worldPosition));
    }
    void SetRotationUnder(const Placement& parentWorld, float worldDegrees) {
        SetLocalRotation(worldDegrees - parentWorld.rotation);
    }
    Vector3 eulerAngles() const { return {0.0f, 0.0f, rotation()}; }
    void SetEulerAngles(Vector3 e) { SetRotation(e.z); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // TransformPoint in the plane, as one map (drawing code places many points with it).
    Affine2D LocalToWorld2D() const;

    // Counts local changes; lets systems notice that someone moved the object.
    unsigned version() const { return version_; }

    // A RectTransform (a UI element's placement), told without a cast.
    bool isRect() const { return isRect_; }
    // Changes whenever any object anywhere changes parent or swaps its transform: what depends on the
    // chain of parents can be kept until it moves.
    static uint64_t hierarchyStamp() { return hierarchyStamp_; }
    // Changes whenever a rect transform changes parent or an object's transform becomes one: what depends on
    // the chain of rect parents only (the UI's layout) can be kept while plain objects come and go.
    static uint64_t rectHierarchyStamp() { return rectHierarchyStamp_; }
    static void HierarchyChanged() {
        ++hierarchyStamp_;
        ++rectHierarchyStamp_;
    }
    // The same, for a change of `moved`'s parent or of its transform (now `moved`).
    static void HierarchyChanged(const Transform& moved) {
        ++hierarchyStamp_;
        if (moved.isRect_) ++rectHierarchyStamp_;
    }

    // A local point placed by a world placement, and a world point brought back into it: what
    // TransformPoint and InverseTransformPoint do with WorldPlacement(), for walks that carry the placement
    // down the tree themselves.
    static Vector3 PlacePoint(const Placement& world, Vector3 local);
    static Vector3 InversePlace(const Placement& world, Vector3 point);

protected:
    bool isRect_ = false;

private:
    SceneObject* owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_ = Vector3::One();
    unsigned version_ = 0;
    static inline uint64_t hierarchyStamp_ = 1;
    static inline uint64_t rectHierarchyStamp_ = 1;
};

}  // namespace Ombrix::Engine
