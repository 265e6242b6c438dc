#pragma once

#include <string>

#include "engine/render/ImageStyle.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"

namespace Ombrix::Engine {

// An image centred on its object (plus `offset`), tinted by the base colour.
class SpriteRenderer : public Renderer2D {
public:
    // Content path of a PNG; loaded on first draw. Setting `texture` directly also works.
    std::string image;
    Texture texture;
    // Size in local units; zero means the texture's size over `pixelsPerUnit`.
    Vector2 size;
    float pixelsPerUnit = 100.0f;
    Vector2 offset;
    bool flipX = false;
    bool flipY = false;
    ImageFill fill;
    TexelRect source;

    // The size it is drawn at, in local units (zero while the texture is missing).
    Vector2 DrawnSize();
    void Draw(DrawContext& context) override;

private:
    void Resolve();
};

}  // namespace Ombrix::Engine
