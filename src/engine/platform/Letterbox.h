#pragma once

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// Where the logical screen sits in a window's output: scaled to fit, centred, bars on two sides.
// Matches what the renderer does for its logical size.
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    static Letterbox Fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);
    Vector2 ToLogical(Vector2 output) const {
        return {(output.x - offsetX) / scale, (output.y - offsetY) / scale};
    }
    Vector2 ToOutput(Vector2 logical) const {
        return {logical.x * scale + offsetX, logical.y * scale + offsetY};
    }
};

}  // namespace Ombrix::Engine
