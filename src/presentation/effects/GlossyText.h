#pragma once

#include "engine/render/TextRenderer.h"

// A text with a glossy top: drawn like a TextRenderer (shadow, outline, fill in the base colour), then its
// upper part again in `glossColor`, the bright band of a candy-like title. The gloss fades with the base
// colour's alpha.
class GlossyText : public Ombrix::Engine::TextRenderer {
public:
    Ombrix::Engine::Color glossColor = Ombrix::Engine::Color::White();
    // Where the gloss starts, as a fraction of the text's height above its middle (negative: below).
    float glossStart = 0.02f;

    void Draw(Ombrix::Engine::DrawContext& context) override;
};
