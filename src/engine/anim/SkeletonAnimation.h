#pragma once

#include "engine/anim/SkeletonRenderer.h"

namespace Ombrix::Engine {

// A skeleton drawn in world space (board objects). Advances on game time, scaled by the global time scale,
// in Update. One skeleton unit is one world unit under the object's transform.
class SkeletonAnimation : public SkeletonRenderer {
public:
    using SkeletonRenderer::SkeletonRenderer;

    // How the renderer reacts to sprite masks (stored for the drawing code).
    enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
    MaskInteraction maskInteraction = MaskInteraction::None;

protected:
    void Update() override;
    const char* TypeName() const override { return "SkeletonAnimation"; }
};

}  // namespace Ombrix::Engine
