#pragma once

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/SkeletonMeshing.h"

namespace Ombrix::Engine::UI {

// Draws the SkeletonGraphic on the same object as part of the canvas, in its place in the hierarchy,
// tinted by the colour and faded with the canvas groups. Set the skeleton's `unitScale` to canvas units
// per skeleton unit. Not a raycast target unless asked.
class SkeletonGraphicView : public Graphic {
public:
    SkeletonGraphicView() { raycastTarget = false; }

    void Draw(DrawContext& context, const Rect& rect) override;

private:
    std::vector<ColoredVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Ombrix::Engine::UI
