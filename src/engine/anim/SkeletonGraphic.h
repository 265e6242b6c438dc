#pragma once

#include "engine/anim/SkeletonRenderer.h"

namespace Ombrix::Engine {

// A skeleton drawn by the UI (screens). Advances in Update on game time, or on unscaled time with
// `unscaledTime` so that it moves while the game is paused. Skeleton units are scaled by `unitScale`
// into the object's (canvas) units.
class SkeletonGraphic : public SkeletonRenderer {
public:
    using SkeletonRenderer::SkeletonRenderer;

    bool unscaledTime = false;
    float unitScale = 100.0f;
    bool maskable = true;

    Affine2D RootTransform() const override;

protected:
    void Update() override;
    const char* TypeName() const override { return "SkeletonGraphic"; }
};

}  // namespace Ombrix::Engine
