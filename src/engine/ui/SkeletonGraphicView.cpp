#include "engine/ui/SkeletonGraphicView.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Engine::UI {

void SkeletonGraphicView::Draw(DrawContext& context, const Rect&) {
    Color tint = DrawColor();
    if (tint.a <= 0.0f) return;
    auto* graphic = sceneObject()->GetComponent<SkeletonGraphic>();
    if (!graphic || !graphic->enabled()) return;
    // The canvas has put the element's placement in the context: the skeleton draws itself there.
    graphic->DrawTinted(context, tint);
}

}  // namespace Ombrix::Engine::UI
