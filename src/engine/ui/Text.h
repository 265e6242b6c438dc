#pragma once

#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Ombrix::Engine::UI {

// A text drawn in its rect, placed by the alignment. The tag "<br>" is a line break. With `wrap` lines
// break at spaces to fit the rect's width; with `bestFit` the size is the largest from minSize to maxSize
// whose block fits the rect. Sizes and offsets in canvas units. Not a raycast target unless asked.
class Text : public Graphic {
public:
    Text();

    std::string text;
    std::string font = TextStyle::kDefaultFont;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    // y up, like everything in the canvas.
    Vector2 shadowOffset;
    Color shadowColor = Color::Clear();
    bool bestFit = false;
    // Without wrap or bestFit: a line wider than the rect is drawn smaller to fit its width (never below
    // minSize), so a longer translation stays inside its box.
    bool shrinkToWidth = false;
    // A hint or a caption in any language: one line at fontSize, shrunk down to minSize if it must; then
    // lines broken at spaces, as large as fits the rect (never below half of minSize).
    bool fitInBox = false;
    float minSize = 10.0f;
    float maxSize = 60.0f;

    // The text as drawn: "<br>" turned into line breaks.
    static std::string Displayed(const std::string& source);
    // The size last drawn with (the fitted size with bestFit).
    float drawnSize() const { return drawnSize_; }
    // Where the text block last drawn sat, in the rect's coordinates (empty before the first draw).
    const Rect& drawnBlock() const { return drawnBlock_; }

    void Draw(DrawContext& context, const Rect& rect) override;

private:
    TextStyle Style(float size, const Rect& rect, bool wrapped) const;
    float FitSize(DrawContext& context, const std::string& shown, const Rect& rect);
    float WidthFitSize(DrawContext& context, const std::string& shown, const Rect& rect);
    float BoxFitSize(DrawContext& context, const std::string& shown, const Rect& rect, bool& wrapped);

    std::string lastSource_;
    std::string shown_;
    std::string fitKey_;
    float fitSize_ = 0.0f;
    float drawnSize_ = 0.0f;
    bool fitWrapped_ = false;
    std::string blockKey_;
    Rect drawnBlock_;
};

}  // namespace Ombrix::Engine::UI
