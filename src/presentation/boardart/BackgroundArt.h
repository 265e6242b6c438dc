#pragma once

#include "engine/core/Math.h"

namespace Ombrix::Engine {
class SceneObject;
class Transform;
}  // namespace Ombrix::Engine

// The soft backdrop behind the board: a sky that fades into rolling orchard hills with a few fruit trees,
// centred on its object and drawn on the background layer. `viewSize` is the camera's visible size in
// world units; the picture reaches a little beyond it on every side for wider screens.
class BackgroundArt {
public:
    static Ombrix::Engine::SceneObject* Build(Ombrix::Engine::Transform* parent,
                                              Ombrix::Engine::Vector2 viewSize);
};
