#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Ombrix::Engine {

class Scene;

namespace detail {
// A type provably keeps Component's empty hook when the hook's name finds Component's own, publicly: an
// override anywhere below (public or not) makes it another member or an inaccessible one.
template <class T>
concept KeepsUpdate = requires {
    &T::Update;
}
&&std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept KeepsLateUpdate = requires {
    &T::LateUpdate;
}
&&std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T>
concept KeepsFixedUpdate = requires {
    &T::FixedUpdate;
}
&&std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;

template <class T>
constexpr uint8_t HooksOf() {
    return uint8_t((KeepsUpdate<T> ? 0 : Component::kUpdate) |
                   (KeepsLateUpdate<T> ? 0 : Component::kLateUpdate) |
                   (KeepsFixedUpdate<T> ? 0 : Component::kFixedUpdate));
}
}  // namespace detail

// A node of a scene: name, tag, layer, an active flag, a transform, children and components.
// Created only through Create or Instantiate; owned by its parent or its scene.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    // A new active object under `parent`, or at the root of the active scene.
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    static SceneObject* Create(std::string name, Scene* scene);
    // Removed at the end of the frame, with its children.
    static void Destroy(SceneObject* object);
    // Removed now; only for tear-down outside the frame's update phases.
    static void DestroyImmediate(SceneObject* object);
    // Moves a root object into the persistent scene, which survives scene changes.
    static void DontDestroyOnLoad(SceneObject* object);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // Destroy was called on it or an ancestor.
    bool IsDestroyed() const { return pendingDestroy_; }

    Transform* transform() const { return transform_.get(); }
    Scene* scene() const { return scene_; }
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const { return children_[index].get(); }
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const SceneObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->hooks_ = detail::HooksOf<T>();
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
        return nullptr;
    }

    // Calls `visit` with each component of type T in order, as GetComponents lists them (without the list).
    template <class T, class Visit>
    void ForEachComponent(Visit visit) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) visit(t);
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        return out;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Swaps the transform for a subclass (a UI rect transform), keeping the local placement.
    template <class T>
    T* UseTransform() {
        if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
        auto replacement = std::make_unique<T>(this);
        replacement->SetLocalPosition(transform_->localPosition());
        replacement->SetLocalRotation(transform_->localRotation());
        replacement->SetLocalScale(transform_->localScale());
        T* raw = replacement.get();
        transform_ = std::move(replacement);
        Transform::HierarchyChanged(*transform_);
        return raw;
    }

    // A descendant by name, or by a path of names joined by '/'.
    SceneObject* Find(std::string_view path) const;

private:
    friend class Scene;
    friend class SceneManager;
    friend class ComponentRegistry;
    friend class ActivationBatch;
    friend class Transform;

    explicit SceneObject(std::string objectName);

    void Attach(std::unique_ptr<Component> component);
    void Activate();    // runs Awake / OnEnable where due
    void Deactivate();  // runs OnDisable and stops owned routines
    void UpdateActivation();
    void RunDestroyCallbacks();
    void MarkDestroyed();
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AdoptInto(SceneObject* newParent, std::unique_ptr<SceneObject> self, int index = -1);
    void SetSceneRecursive(Scene* scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
};

// While a batch is open, new components wait for their Awake/OnEnable until the batch closes, so that a
// builder can wire several objects together first (scene building, prefab instantiation).
class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

    static bool IsOpen();
    static void Defer(SceneObject* object);
};

}  // namespace Ombrix::Engine
