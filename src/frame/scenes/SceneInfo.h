#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"

// One scene that SceneLoadManager loads or is told about.
struct SceneInfo {
    std::string sceneName;
    // Activation is allowed once the scene has loaded.
    bool conditionActiveScene = false;
    // The engine's background load; absent before it starts.
    std::shared_ptr<Ombrix::Engine::AsyncOperation> loadingOperation;
    // When the load starts.
    std::function<void()> callbackStartLoadScene;
    // After the scene is active (and the load's delay has passed).
    std::function<void()> callbackEndLoadScene;
};
