#pragma once

#include "engine/ui/Graphic.h"

namespace Ombrix::Engine::UI {

// Draws the SkeletonGraphic on the same object as part of the canvas, in its place in the hierarchy, through
// the skeleton's own drawing (its pictures, slot colours and tint), tinted by the element's colour and faded
// with the canvas groups. Set the skeleton's `unitScale` to canvas units per skeleton unit. Not a raycast
// target unless asked.
class SkeletonGraphicView : public Graphic {
public:
    SkeletonGraphicView() { raycastTarget = false; }

    void Draw(DrawContext& context, const Rect& rect) override;
};

}  // namespace Ombrix::Engine::UI
