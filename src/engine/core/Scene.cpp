#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

Scene::~Scene() {
    DestroyAll();
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::DestroyAll() {
    // Callbacks may create or destroy other roots; walk a snapshot.
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : roots_) roots.emplace_back(r.get());
    for (auto& ref : roots)
        if (SceneObject* o = ref.Get()) o->RunDestroyCallbacks();
    roots_.clear();
}

}  // namespace Ombrix::Engine
