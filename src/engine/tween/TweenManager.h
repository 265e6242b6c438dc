#pragma once

namespace Ombrix::Engine {

// Steps every tween once per frame on its clock.
class TweenManager {
public:
    static TweenManager& Get();
    void Update(float scaledDelta, float unscaledDelta);
    // Tweens that run in the physics step.
    void FixedUpdate(float dt);
    void Clear();
};

}  // namespace Ombrix::Engine
