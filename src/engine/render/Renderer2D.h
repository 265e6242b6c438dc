#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"

namespace Ombrix::Engine {

// Base of everything the render system draws from the scene. World renderers are drawn by each camera that
// sees their object's layer; screen renderers once, over every camera, in logical pixels (y down). Both
// are ordered by sorting layer, then order in layer, then hierarchy order (depth first).
class Renderer2D : public Component {
public:
    // A name from RenderSystem::SetSortingLayers; unknown names draw with "Default".
    std::string sortingLayer = "Default";
    int orderInLayer = 0;
    // Fill colour or tint, by renderer.
    Color color = Color::White();
    bool visible = true;
    DrawSpace space = DrawSpace::World;

    // Draws in the object's local coordinates: the context's model is already the object's transform.
    virtual void Draw(DrawContext& context) = 0;
    // False while another pass draws it (a UI canvas drawing its own elements); the render system skips it.
    virtual bool DrawnByRenderSystem() const { return true; }
};

}  // namespace Ombrix::Engine
