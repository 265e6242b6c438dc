#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text is drawn. Sizes are in the units of the space drawn in (world units, or logical pixels on
// the screen). The anchor point given to DrawText sits on the block's edge or centre per the alignments.
struct TextStyle {
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "fonts/DejaVuSans-Bold.ttf";

    // Content path of a TrueType font.
    std::string font = kDefaultFont;
    // Em size (about the height of a line).
    float size = 24.0f;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    // Lines longer than this wrap at spaces; 0 breaks only at "\n".
    float wrapWidth = 0.0f;
    // A rim around the glyphs, drawn behind them.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    // A copy of the text behind it, offset; drawn when the colour is not transparent.
    Vector2 shadowOffset;
    Color shadowColor = Color::Clear();
};

}  // namespace Ombrix::Engine
