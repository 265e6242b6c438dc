/*
 * Works out the canvas scale as a fixed factor or from the screen's ratio to a reference size,
 * with 1 as the fallback where a size or factor is not above zero.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace Ombrix::Engine::UI {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
        return 1.0f;
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1, where a
    // plain mean would give 1.25.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

}  // namespace Ombrix::Engine::UI
