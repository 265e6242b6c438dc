#pragma once

namespace Ombrix::Engine {
class SceneObject;
}

// The managers that outlive every scene change, under the one persistent root "DontDestroy". Every scene
// that can start the game builds them; the copy that comes with a later scene destroys itself.
class PersistentManagers {
public:
    // The root, with the managers under it.
    static Ombrix::Engine::SceneObject* Build();
};
