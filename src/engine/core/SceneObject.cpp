/*
 * Builds, activates, reparents and tears down the tree of scene objects. Ownership runs downwards:
 * a unique_ptr sits either in a parent's children_ or in a scene's roots_, and DetachFromOwner
 * takes it out so that it can be put elsewhere. Later activity changes pass through
 * UpdateActivation, which stores the new activeInHierarchy_ before Activate or Deactivate runs the
 * component callbacks, then goes on to the children. Those callbacks can change the tree, so
 * children are visited through copied Refs.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/RoutineScheduler.h"

namespace Ombrix::Engine {

namespace {
int batchDepth = 0;
std::vector<Ref<SceneObject>> batchObjects;
}  // namespace

ActivationBatch::ActivationBatch() {
    ++batchDepth;
}

ActivationBatch::~ActivationBatch() {
    // Batches nest: closing an inner one takes the depth from 2 to 1 and returns, so waiting
    // objects wake only when the outermost closes.
    if (--batchDepth > 0) return;
    std::vector<Ref<SceneObject>> objects;
    // The list is emptied before any callback runs, since an Awake may open a batch of its own and
    // add to batchObjects during the loop.
    objects.swap(batchObjects);
    // An object built with two components in a batch is listed three times, by Create and by each
    // Attach; the first Activate marks its components and later passes skip them.
    for (auto& ref : objects)
        if (SceneObject* o = ref.Get(); o && o->activeInHierarchy()) o->Activate();
}

bool ActivationBatch::IsOpen() {
    return batchDepth > 0;
}

void ActivationBatch::Defer(SceneObject* object) {
    batchObjects.emplace_back(object);
}

SceneObject::SceneObject(std::string objectName)
    : name(std::move(objectName)), transform_(std::make_unique<Transform>(this)) {}

SceneObject::~SceneObject() {
    // Children first, then own components; callbacks already ran in RunDestroyCallbacks.
    children_.clear();
    for (auto& c : components_) ComponentRegistry::Remove(c.get());
    components_.clear();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    if (parent) {
        SceneObject* p = parent->sceneObject();
        std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
        SceneObject* raw = obj.get();
        raw->AdoptInto(p, std::move(obj));
        raw->activeInHierarchy_ = p->activeInHierarchy_;
        if (ActivationBatch::IsOpen()) ActivationBatch::Defer(raw);
        return raw;
    }
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) scene = SceneManager::CreateScene("Untitled");
    return Create(std::move(name), scene);
}

SceneObject* SceneObject::Create(std::string name, Scene* scene) {
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
    SceneObject* raw = obj.get();
    raw->scene_ = scene;
    raw->activeInHierarchy_ = true;
    scene->roots_.push_back(std::move(obj));
    if (ActivationBatch::IsOpen()) ActivationBatch::Defer(raw);
    return raw;
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->pendingDestroy_) return;
    SceneManager::QueueDestroy(object);
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    Ref<SceneObject> ref(object);
    object->RunDestroyCallbacks();
    if (!ref) return;
    auto owned = object->DetachFromOwner();
    owned.reset();
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    if (object->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects");
        return;
    }
    Scene* persistent = SceneManager::PersistentScene();
    if (object->scene_ == persistent) return;
    // DetachFromOwner finds the list through scene_, so the object leaves its old scene before
    // SetSceneRecursive changes that pointer.
    auto owned = object->DetachFromOwner();
    persistent->roots_.push_back(std::move(owned));
    object->SetSceneRecursive(persistent);
}

// On an active object outside a batch, Awake and OnEnable run before AddComponent returns, while
// Start is queued. Otherwise the component waits for Activate.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    ComponentRegistry::Add(raw);
    if (!activeInHierarchy_ || ActivationBatch::IsOpen()) {
        if (ActivationBatch::IsOpen()) ActivationBatch::Defer(this);
        return;
    }
    Ref<Component> ref(raw);
    // Set before the call so that an Activate triggered from inside Awake does not run Awake a
    // second time.
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have removed or disabled the component, or switched the object off and on, which
    // can already have run OnEnable. The Ref is tested first because the other tests read the
    // component.
    if (ref && raw->enabled_ && activeInHierarchy_ && !raw->enableCalled_) {
        raw->SetEnableCalled(true);
        raw->OnEnable();
        if (ref) ComponentRegistry::QueueStart(raw);
    }
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    UpdateActivation();
}

void SceneObject::UpdateActivation() {
    // Under an inactive parent, SetActive(true) changes activeSelf_ but this still gives false, so
    // no callback runs until the parent wakes and reaches this child.
    bool now = activeSelf_ && !pendingDestroy_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        Activate();
    } else {
        Deactivate();
    }
    // Children follow, unless a callback above changed this object's state again.
    if (activeInHierarchy_ != now) return;
    std::vector<Ref<SceneObject>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (SceneObject* c = k.Get(); c && c->parent_ == this) c->UpdateActivation();
}

void SceneObject::Activate() {
    if (ActivationBatch::IsOpen()) {
        ActivationBatch::Defer(this);
        return;
    }
    Ref<SceneObject> self(this);
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!self || !activeInHierarchy_) return;
        Component* c = components_[i].get();
        if (c->pendingDestroy_) continue;
        Ref<Component> ref(c);
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!ref || !self || !activeInHierarchy_) continue;
        }
        if (c->enabled_ && !c->enableCalled_) {
            c->SetEnableCalled(true);
            c->OnEnable();
            if (ref && !c->started_) ComponentRegistry::QueueStart(c);
        }
    }
}

void SceneObject::Deactivate() {
    Ref<SceneObject> self(this);
    RoutineScheduler::Get().StopAllOwnedBy(this);
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!self || activeInHierarchy_) return;
        Component* c = components_[i].get();
        if (c->enableCalled_) {
            c->SetEnableCalled(false);
            c->OnDisable();
        }
    }
}

// Marks the whole subtree at once, which hides its components from GetComponent and keeps
// UpdateActivation from waking these objects again.
void SceneObject::MarkDestroyed() {
    pendingDestroy_ = true;
    for (auto& c : components_) c->pendingDestroy_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

void SceneObject::RunDestroyCallbacks() {
    Ref<SceneObject> self(this);
    // Disable first (children follow through UpdateActivation), then destroy.
    if (activeInHierarchy_) {
        // The flag alone makes UpdateActivation compute inactive, so OnDisable runs through the
        // active subtree before the first OnDestroy.
        pendingDestroy_ = true;
        UpdateActivation();
        if (!self) return;
    }
    MarkDestroyed();
    // Repeated here for objects that were already inactive and for routines started during
    // OnDisable.
    RoutineScheduler::Get().StopAllOwnedBy(this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Components that never awoke get no OnDestroy, and destroyed_ keeps it from running
        // twice.
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
            if (!self) return;
        }
    }
    std::vector<Ref<SceneObject>> kids;
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (SceneObject* c = k.Get()) c->RunDestroyCallbacks();
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    // Moved out before the erase, as erasing a filled slot would delete the object. scene_ and
    // activeInHierarchy_ stay as they were for the caller to update.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    Transform::HierarchyChanged(*transform_);
    return owned;
}

// Needs scene_ to be set when newParent is null, and leaves activation to the caller. A negative
// index or one beyond the list size appends.
void SceneObject::AdoptInto(SceneObject* newParent, std::unique_ptr<SceneObject> self, int index) {
    parent_ = newParent;
    Transform::HierarchyChanged(*transform_);
    auto& list = newParent ? newParent->children_ : scene_->roots_;
    if (index < 0 || size_t(index) > list.size()) {
        list.push_back(std::move(self));
    } else {
        list.insert(list.begin() + index, std::move(self));
    }
    if (newParent) SetSceneRecursive(newParent->scene_);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: an object cannot become a child of itself or its descendant");
            return;
        }
    }
    // World values depend on the chain of parents, so they are read before detaching.
    Vector3 worldPos = transform_->position();
    float worldRot = transform_->rotation();
    Vector3 worldScale = transform_->lossyScale();
    auto owned = DetachFromOwner();
    if (!owned) return;
    if (newParent) {
        AdoptInto(newParent, std::move(owned));
    } else {
        scene_->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        transform_->SetPosition(worldPos);
        transform_->SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->transform_->lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3; with a parent scale of 0
        // the world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_->SetLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Runs last so that OnEnable and OnDisable see the new parent and placement.
    UpdateActivation();
}

int SceneObject::siblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = siblingIndex();
    if (current < 0) return;
    // The target is the position after the move: with four siblings, taking index 1 to 3 leaves
    // three in the list, and inserting at 3 appends.
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (index == current) return;
    auto owned = std::move(list[size_t(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // Siblings can share a name, so a failed deeper search tries the next match: for "A/B", a
        // first A without a B does not hide a second A that has one.
        if (SceneObject* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace Ombrix::Engine
