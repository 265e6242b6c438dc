#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

class SceneObject;
class Transform;

// A template object: a function that builds one copy onto a fresh scene object.
struct Prefab {
    std::string name;
    std::function<void(SceneObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Prefabs by resource path, the way content refers to them.
class PrefabRegistry {
public:
    static void Register(const std::string& path, Prefab prefab);
    // Null when nothing is registered under `path`.
    static const Prefab* Find(const std::string& path);
    static void Clear();
};

// Builds a copy of `prefab` under `parent` (or at the root of the active scene); the copy's components
// wake once it is fully built.
SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace Ombrix::Engine
