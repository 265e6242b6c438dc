#pragma once

#include <string>

#include "engine/render/Renderer2D.h"
#include "engine/render/TextStyle.h"

namespace Ombrix::Engine {

// Text in the world (or on the screen), anchored at the object's position plus `offset`. The base colour
// is the text colour; the style's sizes are in local units.
class TextRenderer : public Renderer2D {
public:
    TextRenderer();

    std::string text;
    TextStyle style;
    Vector2 offset;

    // Size of the text block in local units.
    Vector2 Measure(DrawContext& context) const;
    void Draw(DrawContext& context) override;
};

}  // namespace Ombrix::Engine
