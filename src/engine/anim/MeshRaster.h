#pragma once

#include <vector>

#include "engine/anim/SkeletonMesher.h"
#include "engine/render/Image.h"

namespace Ombrix::Engine {

// Paints coloured triangles (the mesher's output, in texels with y down) into an RGBA picture, blending
// them in order. Makes the anti-aliased pictures that skeleton shapes are drawn from.
class MeshRaster {
public:
    MeshRaster(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    void Draw(const SkeletonMesher& mesh);
    // Straight (not premultiplied) alpha, as textures take it.
    Image ToImage() const;

private:
    void Triangle(const SkeletonVertex& a, const SkeletonVertex& b, const SkeletonVertex& c);

    int width_;
    int height_;
    std::vector<float> pixels_;  // premultiplied RGBA
};

}  // namespace Ombrix::Engine
