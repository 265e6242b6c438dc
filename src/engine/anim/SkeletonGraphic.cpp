#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/Time.h"

namespace Ombrix::Engine {

void SkeletonGraphic::Update() {
    UpdateSkeleton(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

Affine2D SkeletonGraphic::RootTransform() const {
    return SkeletonRenderer::RootTransform() * Affine2D::FromTRS({}, 0.0f, {unitScale, unitScale});
}

}  // namespace Ombrix::Engine
