#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/SkeletonDrawList.h"
#include "engine/core/Affine2D.h"

namespace Ombrix::Engine {

// A picture being painted on the CPU: premultiplied colour, shapes blended over in order with
// anti-aliased edges. Coordinates are texels, y down.
class PictureCanvas {
public:
    void Reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // A circle, ellipse or rounded rectangle placed in texels: its fill, then its outline centred on the
    // edge. Only the rim is measured texel by texel; the inside is filled in runs.
    void PaintRound(const SkeletonDrawItem& item);
    // A polygon (filled inside, even-odd) or a line, its points already placed in texels; outlines are
    // centred on the edges, with round joins and caps. Distances are measured only near the edges.
    void PaintPoints(const SkeletonDrawList& list, const SkeletonDrawItem& item);

    // 0xAARRGGBB texels, straight alpha.
    void ToArgb(std::vector<uint32_t>& out) const;

private:
    void Blend(float* p, Color c, float coverage) const;
    bool Range(Vector2 lo, Vector2 hi, int& x0, int& y0, int& x1, int& y1) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<float> px_;
    std::vector<float> distance_;  // per texel, to the nearest edge of the shape being painted
    std::vector<float> crossings_;
};

}  // namespace Ombrix::Engine
