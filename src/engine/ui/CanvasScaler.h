#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine::UI {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sets the scale of the canvas on its object: canvas units per logical pixel. With ScaleWithScreenSize the
// canvas is laid out at the reference resolution and scaled to the screen, matching its width (0), its
// height (1) or a blend (the logarithmic mean of the two ratios).
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // ConstantPixelSize: the scale itself.
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;

    // The scale for a screen of `screenSize` logical pixels.
    float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace Ombrix::Engine::UI
