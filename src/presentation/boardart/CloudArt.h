#pragma once

namespace Ombrix::Engine {
class SceneObject;
class Transform;
}  // namespace Ombrix::Engine

// The soft cloud the mascot sits on above the container, centred on its origin; its flat top lies at
// y = 0.15 * width. Board layer, in front of the container.
class CloudArt {
public:
    static Ombrix::Engine::SceneObject* Build(Ombrix::Engine::Transform* parent, float width = 3.0f);
};
