#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ombrix::UIManager {

// Fits the canvas scaler on its object to the screen: reference 1080 x 1920 in portrait (1920 x 1080
// otherwise), matching the width on screens narrower than the reference and the height on wider ones.
// Fits when it starts and again when the screen size changes to another aspect.
class CanvasFollowDevice : public Engine::Component {
public:
    Engine::Vector2 portraitReference{1080.0f, 1920.0f};

    // Screen width over height, as last measured.
    float aspect = 0.0f;
    // A portrait screen (aspect < 1).
    bool IsInvert = false;
    float refAspect = 0.0f;

    void Fit();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Vector2 lastScreen_;
};

}  // namespace Ombrix::UIManager
