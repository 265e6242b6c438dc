/*
 * Fits a skeleton to UI drawing by scaling its units and choosing its clock. DrawRoot flips the y
 * axis for screen space, while RootTransform keeps y up. UnderCanvas decides who draws the
 * graphic, through one replaceable test shared by all instances.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <typeinfo>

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
    const SceneObject* object = sceneObject();
    if (!object) return false;
    if (Test()) return Test()(*object);
    // Starts at the object itself. typeid compares the exact dynamic type, so a class derived from
    // Transform counts as a canvas placement.
    for (const SceneObject* o = object; o; o = o->parent())
        if (typeid(*o->transform()) != typeid(Transform)) return true;
    return false;
}

void SkeletonGraphic::Update() {
    UpdateOnFrame(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

Affine2D SkeletonGraphic::DrawRoot() const {
    // Screen units run down; skeleton units run up.
    return Affine2D::Scale({unitScale, space == DrawSpace::Screen ? -unitScale : unitScale});
}

Affine2D SkeletonGraphic::RootTransform() const {
    return SkeletonRenderer::RootTransform() * Affine2D::Scale({unitScale, unitScale});
}

}  // namespace Ombrix::Engine
