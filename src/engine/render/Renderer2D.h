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

    // Art that stays as it is where it is (a backdrop). Several such renderers next to each other in the draw
    // order are drawn together from one picture, made again only when one of them changes or moves.
    virtual bool IsStaticArt() const { return false; }
    // For static art: the local box it draws in, and a stamp that changes (to a value never used before)
    // whenever what it draws changes.
    virtual void ArtBounds(Vector2& center, Vector2& size) const {
        center = {};
        size = {};
    }
    virtual uint64_t ArtStamp() const { return 0; }
    // For static art: draws it as it is, without a picture of its own (into the shared one).
    virtual void DrawArt(DrawContext& context) { Draw(context); }
};

}  // namespace Ombrix::Engine
