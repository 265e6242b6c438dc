#pragma once

#include <functional>
#include <string>

#include "engine/anim/SkeletonRenderer.h"

namespace Ombrix::Engine {

class SceneObject;

// A skeleton drawn by the UI (screens). Advances in Update on game time, or on unscaled time with
// `unscaledTime` so that it moves while the game is paused.
//
// Drawing: Draw(context) (or DrawTinted) draws it in the context's local coordinates, which a UI canvas sets
// to the element's placement on the screen (y down); one skeleton unit is `unitScale` of those units, and
// the skeleton's up is the screen's up. Under a canvas the canvas calls it inside its own pass; anywhere
// else the render system draws it as a screen-space renderer placed by its transform (logical pixels,
// y down).
class SkeletonGraphic : public SkeletonRenderer {
public:
    SkeletonGraphic();
    explicit SkeletonGraphic(std::string contentPath, std::string skin = {});

    ClockSetting<bool> unscaledTime{this, false};
    float unitScale = 100.0f;
    bool maskable = true;

    // Placement of skeleton units for BuildDrawList: the object's transform (canvas world, y up), then
    // `unitScale`.
    Affine2D RootTransform() const override;

    // Which objects lie under a canvas that draws its graphics itself. By default an object counts as
    // under one when it or an ancestor carries a transform of a derived kind (UI rect transforms); the UI
    // toolkit may set a test of its own (null goes back to the default).
    using CanvasTest = std::function<bool(const SceneObject&)>;
    static void SetCanvasTest(CanvasTest test);
    bool UnderCanvas() const;
    bool DrawnByRenderSystem() const override { return !UnderCanvas(); }

protected:
    void Update() override;
    bool OnUnscaledTime() const override { return unscaledTime; }
    const char* TypeName() const override { return "SkeletonGraphic"; }
    Affine2D DrawRoot() const override;
};

}  // namespace Ombrix::Engine
