/*
 * Computes the scale and offsets that fit a logical screen into an output, or leaves the identity
 * mapping when a size is not positive.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>

namespace Ombrix::Engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return box;
    float sx = float(outputWidth) / logicalWidth, sy = float(outputHeight) / logicalHeight;
    // A 1000x500 output with a 100x100 screen gives min(10, 5) = 5, then offsets 250 and 0.
    box.scale = std::min(sx, sy);
    box.offsetX = (outputWidth - logicalWidth * box.scale) * 0.5f;
    box.offsetY = (outputHeight - logicalHeight * box.scale) * 0.5f;
    return box;
}

}  // namespace Ombrix::Engine
