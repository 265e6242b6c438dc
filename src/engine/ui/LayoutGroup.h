#pragma once

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace Ombrix::Engine::UI {

enum class LayoutAxis { Horizontal, Vertical };

// Places the active child rects one after the other along an axis, inside the padding, `spacing` apart,
// aligned by `childAlignment`. Children keep their own sizes unless the cross size is controlled; with
// `fitContent` the group's own size along the axis grows to hold them (a scroll view's content). Runs in
// LateUpdate, or at once with Rebuild.
class LayoutGroup : public Component {
public:
    LayoutAxis axis = LayoutAxis::Vertical;
    float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Children fill the group across the axis.
    bool controlCrossSize = false;
    bool fitContent = false;

    void Rebuild();

protected:
    void LateUpdate() override { Rebuild(); }
};

}  // namespace Ombrix::Engine::UI
