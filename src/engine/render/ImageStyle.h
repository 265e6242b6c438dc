#pragma once

#include "engine/core/Math.h"

namespace Ombrix::Engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Draws only part of an image or shape: a bar that grows, or a clock-like sweep.
struct ImageFill {
    FillMethod method = FillMethod::None;
    // 0..1 of the image shown.
    float amount = 1.0f;
    // Horizontal and vertical fills grow from the left / bottom of the image; reversed, from the right / top.
    bool reverse = false;
    // Radial fills start at this angle of the image (degrees, 0 = right, 90 = top) and sweep clockwise or
    // not.
    float radialStart = 90.0f;
    bool clockwise = true;
};

// A rectangle of texels (a region of an atlas); a zero size means the whole texture.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ImageStyle {
    Color tint = Color::White();
    // Degrees, turning the image from +x towards +y of the space drawn in.
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
    ImageFill fill;
    TexelRect source;
};

// Border widths of a nine-slice image, in texels: corners keep their size, edges and centre stretch.
struct SliceBorders {
    int left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace Ombrix::Engine
