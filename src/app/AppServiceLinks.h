#pragma once

namespace Ombrix::Engine {
class SceneObject;
}

// The app's small services: the consent gate, the version and network checks under the persistent
// managers, and the consent form shown as the game's own popup.
class AppServiceLinks {
public:
    static void Build(Ombrix::Engine::SceneObject* persistentRoot);
};
