#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Ombrix::Engine {

namespace {
SkeletonGraphic::CanvasTest& Test() {
    static SkeletonGraphic::CanvasTest test;
    return test;
}
}  // namespace

SkeletonGraphic::SkeletonGraphic() {
    space = DrawSpace::Screen;
}

SkeletonGraphic::SkeletonGraphic(std::string contentPath, std::string skin)
    : SkeletonRenderer(std::move(contentPath), std::move(skin)) {
    space = DrawSpace::Screen;
}

void SkeletonGraphic::SetCanvasTest(CanvasTest test) {
    Test() = std::move(test);
}

bool SkeletonGraphic::UnderCanvas() const {
    return Test() && sceneObject() && Test()(*sceneObject());
}

void SkeletonGraphic::Update() {
    UpdateSkeleton(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

Affine2D SkeletonGraphic::DrawRoot() const {
    // Screen units run down; skeleton units run up.
    return Affine2D::Scale({unitScale, space == DrawSpace::Screen ? -unitScale : unitScale});
}

Affine2D SkeletonGraphic::RootTransform() const {
    return SkeletonRenderer::RootTransform() * DrawRoot();
}

}  // namespace Ombrix::Engine
