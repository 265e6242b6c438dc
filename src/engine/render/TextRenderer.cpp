/*
 * Hands the text to the DrawContext: measuring uses the style as it stands, drawing swaps in the
 * object's own colour.
 */
#include "engine/render/TextRenderer.h"

namespace Ombrix::Engine {

TextRenderer::TextRenderer() {
    style.size = 0.5f;
}

Vector2 TextRenderer::Measure(DrawContext& dc) const {
    return dc.MeasureText(style, text);
}

void TextRenderer::Draw(DrawContext& dc) {
    if (text.empty()) return;
    TextStyle s = style;
    s.color = color;
    dc.DrawText(s, text, offset);
}

}  // namespace Ombrix::Engine
