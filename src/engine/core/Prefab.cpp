/*
 * Keeps prefabs in one map by path and makes live objects from them by running their build
 * function on a new scene object.
 */
#include "engine/core/Prefab.h"

#include <map>

#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

namespace {
std::map<std::string, Prefab>& Prefabs() {
    static std::map<std::string, Prefab> prefabs;
    return prefabs;
}
}  // namespace

void PrefabRegistry::Register(const std::string& path, Prefab prefab) {
    // Registering a path again replaces its prefab; pointers from Find then see the new one.
    Prefabs()[path] = std::move(prefab);
}

const Prefab* PrefabRegistry::Find(const std::string& path) {
    auto it = Prefabs().find(path);
    return it == Prefabs().end() ? nullptr : &it->second;
}

void PrefabRegistry::Clear() {
    Prefabs().clear();
}

SceneObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // Held until return, so components wait for the whole build before waking.
    ActivationBatch batch;
    SceneObject* object = SceneObject::Create(prefab.name, parent);
    if (prefab.build) prefab.build(*object);
    return object;
}

}  // namespace Ombrix::Engine
