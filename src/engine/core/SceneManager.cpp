/*
 * Loads, replaces and unloads scenes, and removes objects and components whose destruction was put
 * off. Builders registered by name fill new scenes, either at once or through a queue that Update
 * works through frame by frame. QueueDestroy only marks and records its target; FlushDestroyed
 * later runs the callbacks and removes it. All of this shares one state, and because callbacks can
 * call back into it, lists are detached from the state before they are walked.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    // Stays through scene loads; UnloadAll is what ends it.
    std::unique_ptr<Scene> persistent;
    // Points into `scenes` without owning, so it is reset whenever its scene leaves that list.
    Scene* active = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    // Weak references, so a target destroyed by other means before the flush is simply skipped.
    std::vector<Ref<SceneObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
};

SceneState& State() {
    static SceneState state;
    return state;
}

Scene* BuildScene(const std::string& name) {
    auto& s = State();
    auto it = s.builders.find(name);
    // Checked before anything is torn down: an unknown name leaves the current scenes in place.
    if (it == s.builders.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    // Single-scene loading: everything but the persistent scene goes.
    std::vector<std::unique_ptr<Scene>> old;
    // Destroy callbacks now find no loaded scenes, and a scene they create cannot disturb the loop
    // below.
    old.swap(s.scenes);
    s.active = nullptr;
    for (auto& scene : old) {
        scene->isLoaded = false;
        scene->DestroyAll();
    }
    old.clear();
    s.scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = s.scenes.back().get();
    s.active = scene;
    {
        // Ends with this block, so components wait until the builder has placed every object.
        ActivationBatch batch;
        it->second(*scene);
    }
    return scene;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    State().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return State().builders.count(name) > 0;
}

Scene* SceneManager::LoadScene(const std::string& name) {
    return BuildScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        // The caller gets a finished operation rather than null, but no scene was loaded, so
        // isDone alone does not mean success.
        op->isDone = true;
        return op;
    }
    State().loads.push_back(op);
    return op;
}

Scene* SceneManager::CreateScene(const std::string& name) {
    auto& s = State();
    s.scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = s.scenes.back().get();
    // Unlike a load, this keeps the other scenes, and the new one becomes active only if none was.
    if (!s.active) s.active = scene;
    return scene;
}

void SceneManager::UnloadScene(Scene* scene) {
    auto& s = State();
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](auto& p) { return p.get() == scene; });
    if (it == s.scenes.end()) return;
    // Taken out of the list before its callbacks run, so they no longer find it among the loaded
    // scenes.
    std::unique_ptr<Scene> owned = std::move(*it);
    s.scenes.erase(it);
    // The oldest remaining scene takes over as the active one.
    if (s.active == scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
    owned->isLoaded = false;
    owned->DestroyAll();
}

Scene* SceneManager::ActiveScene() {
    return State().active;
}

Scene* SceneManager::PersistentScene() {
    auto& s = State();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return s.persistent.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : State().scenes) out.push_back(s.get());
    if (State().persistent) out.push_back(State().persistent.get());
    return out;
}

void SceneManager::UnloadAll() {
    auto& s = State();
    // Waiting loads are dropped without being marked done or calling `completed`.
    s.loads.clear();
    std::vector<std::unique_ptr<Scene>> old;
    old.swap(s.scenes);
    s.active = nullptr;
    for (auto& scene : old) scene->DestroyAll();
    old.clear();
    // Goes after the ordinary scenes, so their destroy callbacks can still reach persistent
    // objects.
    if (s.persistent) {
        s.persistent->DestroyAll();
        s.persistent.reset();
    }
    // Whatever was queued, also by the callbacks above, belonged to scenes that are now gone.
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    ComponentRegistry::Compact();
}

void SceneManager::Update() {
    auto& s = State();
    if (s.loads.empty()) return;
    // One load at a time, in request order.
    auto op = s.loads.front();
    // Spreads a load over kLoadFrames calls, with the scene built on a later call. If kLoadFrames
    // were 3, progress would read 0.3, 0.6 and 0.9, and reach 1 after the build.
    if (op->framesLoaded < kLoadFrames) {
        ++op->framesLoaded;
        op->progress = 0.9f * float(op->framesLoaded) / float(kLoadFrames);
        return;
    }
    // A load held back here also holds up those queued behind it.
    if (!op->allowSceneActivation) return;
    // Removed before building, since the builder may queue or clear loads itself; `op` keeps the
    // operation alive until the end.
    s.loads.erase(s.loads.begin());
    BuildScene(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
    if (op->completed) op->completed();
}

void SceneManager::QueueDestroy(SceneObject* object) {
    State().destroyObjects.emplace_back(object);
    object->MarkDestroyed();
}

void SceneManager::QueueDestroy(Component* component) {
    State().destroyComponents.emplace_back(component);
    component->pendingDestroy_ = true;
}

void SceneManager::FlushDestroyed() {
    auto& s = State();
    // Destroy callbacks may queue more; loop until quiet.
    while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        // Swapped out so that callbacks can queue more without changing the list being walked; the
        // outer loop picks those up.
        components.swap(s.destroyComponents);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            SceneObject* owner = c->sceneObject();
            if (c->enableCalled_) {
                // Cleared before the callback, so a nested disable does not see the component as
                // still enabled.
                c->SetEnableCalled(false);
                c->OnDisable();
            }
            // OnDisable may itself have destroyed the component, so the raw pointer is checked
            // through the reference before it is used again.
            if (!ref) continue;
            // A component that never woke gets no OnDestroy, and the flag keeps it from being
            // called twice.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            if (!ref || !owner) continue;
            auto& list = owner->components_;
            // Searched for only now, as the callbacks may have changed the owner's list.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Ref<SceneObject>> objects;
        // Taken after the components, so objects queued by their callbacks go in this same pass.
        objects.swap(s.destroyObjects);
        for (auto& ref : objects) {
            SceneObject* o = ref.Get();
            if (!o) continue;
            // Unmark so the callbacks run through the normal disable path, then remove.
            o->pendingDestroy_ = false;
            SceneObject::DestroyImmediate(o);
        }
    }
    ComponentRegistry::Compact();
}

}  // namespace Ombrix::Engine
