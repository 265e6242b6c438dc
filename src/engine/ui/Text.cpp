/*
 * Draws a string in a rect at a size that is either fixed or found by measuring candidates. Draw
 * refreshes the shown string, picks one of the three fitting methods, builds the style, records
 * the block for drawnBlock and then sends the text off. The fitting methods share one cached key
 * and size, so each key carries its own format and must name every input its search depends on. An
 * input left out of a key would bring back a stale size.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"

namespace Ombrix::Engine::UI {

Text::Text() {
    raycastTarget = false;
}

std::string Text::Displayed(const std::string& source) {
    static const std::string tag = "<br>";
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size();) {
        // Only this exact spelling matches: "a<br>b" becomes two lines, while "<BR>" stays as
        // text.
        if (source.compare(i, tag.size(), tag) == 0) {
            out.push_back('\n');
            i += tag.size();
        } else {
            out.push_back(source[i++]);
        }
    }
    return out;
}

TextStyle Text::Style(float size, const Rect& rect, bool wrapped) const {
    TextStyle s;
    s.font = font;
    s.size = size;
    s.color = DrawColor();
    // The anchors are numbered row by row, three to a row: LowerCenter is 7, so column 1 and row
    // 2.
    int column = int(alignment) % 3, row = int(alignment) / 3;
    s.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    s.verticalAlign = row == 0   ? TextVerticalAlign::Top
                      : row == 1 ? TextVerticalAlign::Middle
                                 : TextVerticalAlign::Bottom;
    // Zero stands for no wrapping here, so a wrapped text in a rect without width gets 1 instead.
    s.wrapWidth = wrapped ? std::max(rect.width, 1.0f) : 0.0f;
    s.outlineWidth = outlineWidth;
    s.outlineColor = outlineColor;
    // Outline and shadow take the alpha of the state tint, so they fade along with it.
    s.outlineColor.a *= stateTint.a;
    s.shadowOffset = ToDraw(shadowOffset);
    s.shadowColor = shadowColor;
    s.shadowColor.a *= stateTint.a;
    return s;
}

// Binary search over whole sizes, which assumes that if one size is too big, all larger ones are
// too. With sizes 10 to 60 it tries 35 first, then 48 if that fits or 22 if not.
float Text::FitSize(DrawContext& context, const std::string& shown, const Rect& rect) {
    std::string key = shown + '\x1f' + font + '\x1f' + std::to_string(rect.width) + 'x' +
                      std::to_string(rect.height) + '\x1f' + std::to_string(minSize) + '-' +
                      std::to_string(maxSize) + (wrap ? "w" : "") + std::to_string(outlineWidth);
    if (key == fitKey_) return fitSize_;
    // Rounded inwards, so that a fractional limit is not passed: 10.5 to 20.5 searches 11 to 20.
    int lo = int(std::ceil(std::max(1.0f, minSize))), hi = int(std::floor(std::max(minSize, maxSize)));
    // Stays the answer when nothing fits, so the text may then overflow the rect.
    int best = lo;
    // The largest whole size that fits.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        Vector2 m = context.MeasureText(Style(float(mid), rect, wrap), shown);
        if (m.x <= rect.width + 0.5f && m.y <= rect.height + 0.5f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitKey_ = std::move(key);
    fitSize_ = float(best);
    return fitSize_;
}

// Measures one unwrapped line and looks at its width only, so neither the rect's height nor
// maxSize is part of the key.
float Text::WidthFitSize(DrawContext& context, const std::string& shown, const Rect& rect) {
    std::string key = shown + '\x1f' + font + '\x1f' + std::to_string(rect.width) + '\x1f' +
                      std::to_string(fontSize) + '\x1f' + std::to_string(minSize) + "s" +
                      std::to_string(outlineWidth);
    if (key == fitKey_) return fitSize_;
    float size = fontSize;
    const float width = context.MeasureText(Style(fontSize, rect, false), shown).x;
    // A line that fits keeps fontSize. Otherwise the first guess is in proportion: size 40
    // measuring 500 wide in a rect of 300 starts at 24. The second test keeps the division below
    // from a zero width.
    if (width > rect.width + 0.5f && width > 0.0f) {
        // Text width grows about linearly with its size; step down until it fits.
        size = std::max(minSize, std::floor(fontSize * rect.width / width));
        while (size > minSize && context.MeasureText(Style(size, rect, false), shown).x > rect.width + 0.5f)
            size -= 1.0f;
    }
    fitKey_ = std::move(key);
    fitSize_ = size;
    return fitSize_;
}

// Returns the size and sets `wrapped`, which the caller must pass on to Style: the size was
// measured for that layout. Both results are cached together for the same reason. The pixel
// density is in the key because the slack depends on it.
float Text::BoxFitSize(DrawContext& context, const std::string& shown, const Rect& rect, bool& wrapped) {
    std::string key = shown + '\x1f' + font + '\x1f' + std::to_string(rect.width) + 'x' +
                      std::to_string(rect.height) + '\x1f' + std::to_string(fontSize) + '-' +
                      std::to_string(minSize) + "b" + std::to_string(outlineWidth) + '@' +
                      std::to_string(context.PixelsPerUnit());
    if (key == fitKey_) {
        wrapped = fitWrapped_;
        return fitSize_;
    }
    // Lines break at the width rounded to whole pixels: a pixel over the rect still fits.
    const float slack = 0.25f + 1.0f / std::max(context.PixelsPerUnit(), 1e-3f);
    // At 2 pixels per unit the slack is 0.25 + 0.5 = 0.75 units.
    auto fits = [&](float size, bool lines) {
        Vector2 m = context.MeasureText(Style(size, rect, lines), shown);
        return m.x <= rect.width + slack && m.y <= rect.height + slack;
    };
    const float smallest = std::max(1.0f, minSize * 0.5f);
    float size = std::floor(fontSize);
    wrapped = false;
    // One line, from the full size down to minSize.
    while (size > minSize && !fits(size, false)) size -= 1.0f;
    // Tested again because the loop also ends on reaching minSize, without having measured that
    // size.
    if (!fits(size, false)) {
        // Lines, as large as fit.
        wrapped = true;
        // Start over from the full size, since broken lines need less width. With fontSize 40 and
        // minSize 10, one line is tried from 40 down to 10, then lines from 40 down to 5; 5 is
        // used even if it does not fit.
        size = std::floor(fontSize);
        while (size > smallest && !fits(size, true)) size -= 1.0f;
    }
    fitKey_ = std::move(key);
    fitSize_ = size;
    fitWrapped_ = wrapped;
    return fitSize_;
}

void Text::Draw(DrawContext& context, const Rect& rect) {
    if (text != lastSource_) {
        lastSource_ = text;
        shown_ = Displayed(text);
    }
    // Nothing is measured for an empty text, so drawnSize and drawnBlock keep their earlier
    // values.
    if (shown_.empty()) return;
    bool wrapped = wrap;
    // When several modes are set, fitInBox wins over bestFit, and bestFit over shrinkToWidth. Only
    // BoxFitSize may change `wrapped`.
    float size = fitInBox                   ? BoxFitSize(context, shown_, rect, wrapped)
                 : bestFit                  ? FitSize(context, shown_, rect)
                 : (shrinkToWidth && !wrap) ? WidthFitSize(context, shown_, rect)
                                            : fontSize;
    drawnSize_ = size;
    TextStyle style = Style(size, rect, wrapped);
    int column = int(alignment) % 3, row = int(alignment) / 3;
    Vector2 anchor{column == 0   ? rect.xMin()
                   : column == 1 ? rect.center().x
                                 : rect.xMax(),
                   row == 0   ? rect.yMax()
                   : row == 1 ? rect.center().y
                              : rect.yMin()};
    // The block drawn, measured again only when what decides it changes.
    std::string blockKey = shown_ + '\x1f' + font + '\x1f' + std::to_string(size) + (wrapped ? "w" : "") +
                           std::to_string(rect.x) + ',' + std::to_string(rect.y) + ',' +
                           std::to_string(rect.width) + ',' + std::to_string(rect.height) +
                           std::to_string(int(alignment));
    if (blockKey != blockKey_) {
        blockKey_ = std::move(blockKey);
        Vector2 m = context.MeasureText(style, shown_);
        // From the anchor to the block's lower left corner, y up: a centred block 60 wide at
        // anchor x 100 starts at 70, and a top-aligned one lies its full height below the anchor.
        float x = column == 0 ? anchor.x : column == 1 ? anchor.x - m.x * 0.5f : anchor.x - m.x;
        float y = row == 0 ? anchor.y - m.y : row == 1 ? anchor.y - m.y * 0.5f : anchor.y;
        drawnBlock_ = {x, y, m.x, m.y};
    }
    // Checked this late so that a fully transparent text still updates its size and block.
    if (style.color.a <= 0.0f) return;
    context.DrawText(style, shown_, ToDraw(anchor));
}

}  // namespace Ombrix::Engine::UI
