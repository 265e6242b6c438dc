#pragma once

namespace Ombrix::Engine {
class SceneObject;
class Transform;
}  // namespace Ombrix::Engine

// The aim line: round dots running straight down from the object's origin for `length` units, fading
// a little towards the bottom. The board moves it in x with the aimed fruit and hides it after a drop.
class AimLineArt {
public:
    static constexpr float kDotSpacing = 0.34f;
    static Ombrix::Engine::SceneObject* Build(Ombrix::Engine::Transform* parent, float length);
};
