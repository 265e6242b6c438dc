#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"

namespace Ombrix::Engine {

// Progress of a background scene load; the scene activates once allowed.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;  // reaches 0.9 when loaded and waiting for activation, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed;
    int framesLoaded = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Frames a background load takes before it is ready to activate.
    static constexpr int kLoadFrames = 3;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Replaces every loaded scene but the persistent one with a freshly built `name`; null if unknown.
    static Scene* LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // An empty scene that becomes active (tests and demos build into it).
    static Scene* CreateScene(const std::string& name);
    static void UnloadScene(Scene* scene);
    static Scene* ActiveScene();
    static Scene* PersistentScene();
    static std::vector<Scene*> LoadedScenes();
    // Destroys every scene, the persistent one included.
    static void UnloadAll();

    // Advances background loads; called once per frame by the frame loop.
    static void Update();
    // Removes the objects marked for destruction this frame.
    static void FlushDestroyed();
    static void QueueDestroy(SceneObject* object);
    static void QueueDestroy(Component* component);

    // First active and enabled component of type T in any loaded scene.
    template <class T>
    static T* FindFirstObjectOfType() {
        for (Component* c : ComponentRegistry::All())
            if (c && c->isActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : ComponentRegistry::All())
            if (c && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
};

}  // namespace Ombrix::Engine
