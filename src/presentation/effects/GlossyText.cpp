/*
 * Draws the text normally, then repeats it in the gloss colour inside a clip covering its upper
 * part.
 */
#include "presentation/effects/GlossyText.h"

#include "engine/render/DrawContext.h"

void GlossyText::Draw(Ombrix::Engine::DrawContext& dc) {
    TextRenderer::Draw(dc);
    if (text.empty() || glossColor.a <= 0.0f || color.a <= 0.0f) return;
    Ombrix::Engine::TextStyle gloss = style;
    gloss.outlineWidth = 0.0f;
    gloss.shadowColor = Ombrix::Engine::Color::Clear();
    gloss.color = glossColor.WithAlpha(glossColor.a * color.a);
    Ombrix::Engine::Vector2 block = dc.MeasureText(gloss, text);
    if (block.x <= 0.0f || block.y <= 0.0f) return;
    // For a block 1 unit high at offset 0, the default start gives a band from 0.02 to 0.5.
    const float from = offset.y + glossStart * block.y, to = offset.y + block.y * 0.5f;
    dc.PushClip({offset.x, (from + to) * 0.5f}, {block.x + 2.0f * style.size, to - from});
    dc.DrawText(gloss, text, offset);
    dc.PopClip();
}
