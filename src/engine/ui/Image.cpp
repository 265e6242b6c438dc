/*
 * Draws an image as a sprite or as a generated shape, whole or partly filled. Draw settles the
 * colour and returns early when nothing would show. Sprites then go to the drawing context with
 * their fill described in the style, while the fill of shapes is cut here: bars by a clip
 * rectangle, sweeps by polygons. Rects stay y up until ToDraw turns their points for the context.
 * Grey sprite copies are kept in a map shared between images.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/platform/Content.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"

namespace Ombrix::Engine::UI {

namespace {
float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Color Grey(Color c) {
    float l = Luminance(c);
    return {l, l, l, c.a};
}

// A grey copy of a content sprite, made once per texture.
Texture GreyCopy(const Texture& source) {
    // Keyed by the texture's resource pointer. A sprite with no path or an unreadable file is
    // stored as an empty texture, so loading is not tried again on each draw.
    static std::map<const void*, Texture> copies;
    auto it = copies.find(source.resource());
    if (it != copies.end()) return it->second;
    Texture grey;
    if (!source.path().empty())
        if (auto pixels = Engine::Image::LoadPng(Content::PathOf(source.path()))) {
            for (int y = 0; y < pixels->height(); ++y)
                for (int x = 0; x < pixels->width(); ++x) {
                    Color32 p = pixels->GetPixel(x, y);
                    // Rounds to the nearest step: pure red, 255, gives 76.2 and is stored as 76.
                    // The weights add up to 1, so white stays 255.
                    auto l = uint8_t(std::lround(0.299f * p.r + 0.587f * p.g + 0.114f * p.b));
                    pixels->SetPixel(x, y, {l, l, l, p.a});
                }
            grey = Texture::FromImage(*pixels);
        }
    copies[source.resource()] = grey;
    return grey;
}

// Where a ray from the centre at `degrees` (y up) leaves a box of half extents `half`.
Vector2 BoxEdge(float degrees, Vector2 half) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    // The larger term tells which side the ray meets first. With half extents 50 by 20, 0 degrees
    // gives m = 20 and k = 50, the point (50, 0); 90 degrees gives m = 50 and k = 20, the point
    // (0, 20).
    float m = std::max(std::fabs(c) * half.y, std::fabs(s) * half.x);
    // A box with no extent would divide by zero; its edge is the centre.
    if (m <= 0.0f) return {};
    float k = half.x * half.y / m;
    return {c * k, s * k};
}

float OriginAngle(int origin) {
    switch (origin) {
        case 1:
            return 0.0f;
        case 2:
            return 90.0f;
        case 3:
            return 180.0f;
        default:
            // Origin 0, and any value outside 1 to 3, starts at the bottom.
            return 270.0f;
    }
}
}  // namespace

void Image::SetSprite(const std::string& contentPath) {
    sprite = Texture::Load(contentPath);
}

void Image::SetNativeSize() {
    if (RectTransform* rt = rectTransform(); rt && sprite.valid())
        rt->SetSize({float(sprite.width()), float(sprite.height())});
}

bool Image::HitTest(Vector2 p) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    if (!r.Contains(p)) return false;
    // Sprites and the other shapes take the pointer on their whole rect. The fill amount plays no
    // part, so the hidden end of a bar is still hit.
    if (sprite.valid() || shape != ImageShape::Circle) return true;
    Vector2 c = r.center();
    float rx = r.width * 0.5f, ry = r.height * 0.5f;
    if (std::fabs(rx - ry) < 1e-3f) rx = ry = std::min(rx, ry);
    if (rx <= 0.0f || ry <= 0.0f) return false;
    // Offsets are measured in radii, which turns the ellipse into a unit circle. In a 100 by 50
    // rect, a point 30 right and 10 up of the centre gives 0.36 + 0.16 = 0.52, a hit; a corner
    // gives 2, a miss.
    float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

void Image::Draw(DrawContext& context, const Rect& rect) {
    Color color = DrawColor();
    if (grayscale) color = Grey(color);
    // A clear fill goes on when a rim is set, because the rim has its own colour.
    if (color.a <= 0.0f && outlineWidth <= 0.0f) return;
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    if (sprite.valid()) {
        DrawSprite(context, rect, color);
        return;
    }
    bool filled = type == ImageType::Filled && fillMethod != FillMethod::None;
    float amount = filled ? Mathf::Clamp01(fillAmount) : 1.0f;
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        DrawShape(context, ToDraw(rect.center()), rect.size(), color);
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        DrawShapeRadial(context, rect, color);
        return;
    }
    // Bars: clip the shape to the part shown.
    Rect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
        // With a width of 200 and an amount of 0.25 the part is 50 wide. Origin 1 moves its left
        // edge to 150, so the bar grows from the right.
        part.width = rect.width * amount;
        if (fillOrigin == 1) part.x = rect.xMax() - part.width;
    } else {
        part.height = rect.height * amount;
        if (fillOrigin == 1) part.y = rect.yMax() - part.height;
    }
    // The shape is drawn at full size under the clip, so its corners keep their form as the bar
    // grows. The clip must be popped again or it would cut whatever is drawn next.
    context.PushClip(ToDraw(part.center()), part.size());
    DrawShape(context, ToDraw(rect.center()), rect.size(), color);
    context.PopClip();
}

void Image::DrawShape(DrawContext& context, Vector2 center, Vector2 size, Color color) const {
    Color outline = grayscale ? Grey(outlineColor) : outlineColor;
    // The rim takes only the alpha of the state tint: it fades with the state but keeps its own
    // hue.
    outline.a *= stateTint.a;
    bool rim = outlineWidth > 0.0f && outline.a > 0.0f;
    switch (shape) {
        case ImageShape::Rect:
            if (rim)
                context.FillRoundedRectOutlined(center, size, 0.0f, color, outlineWidth, outline);
            else
                context.FillRect(center, size, color);
            break;
        case ImageShape::RoundedRect: {
            // Capped at half the shorter side: a 100 by 20 rect with a corner radius of 16 gets
            // 10.
            float r = std::min(cornerRadius, std::min(size.x, size.y) * 0.5f);
            if (rim)
                context.FillRoundedRectOutlined(center, size, r, color, outlineWidth, outline);
            else
                context.FillRoundedRect(center, size, r, color);
            break;
        }
        case ImageShape::Circle:
            // Sides within half a unit of each other count as a circle, with the shorter one as
            // its diameter.
            if (std::fabs(size.x - size.y) > 0.5f) {
                context.FillEllipse(center, size * 0.5f, 0.0f, color);
            } else {
                float r = std::min(size.x, size.y) * 0.5f;
                if (rim)
                    context.FillCircleOutlined(center, r, color, outlineWidth, outline);
                else
                    context.FillCircle(center, r, color);
            }
            break;
        case ImageShape::Star: {
            // A tip points up; the rim is a slightly larger star behind.
            float r = std::min(size.x, size.y) * 0.5f;
            if (rim) context.FillStar(center, r, outline, 0.0f, starPoints, starInnerRatio);
            context.FillStar(center, rim ? std::max(r - outlineWidth * 1.6f, 0.0f) : r, color, 0.0f,
                             starPoints, starInnerRatio);
            break;
        }
    }
}

void Image::DrawShapeRadial(DrawContext& context, const Rect& rect, Color color) const {
    // Pie pieces of at most 90 degrees each (convex), around the rect's centre.
    Vector2 c = rect.center();
    Vector2 half = rect.size() * 0.5f;
    bool round = shape == ImageShape::Circle;
    if (round) half.x = half.y = std::min(half.x, half.y);
    float start = OriginAngle(fillOrigin), sweep = Mathf::Clamp01(fillAmount) * 360.0f;
    // Angles grow counter-clockwise with y up, so a clockwise sweep runs negative. From origin 2
    // (90 degrees), an amount of 0.25 clockwise runs from the top down to 0 degrees, the right.
    float dir = fillClockwise ? -1.0f : 1.0f;
    auto edge = [&](float deg) {
        if (round) {
            float r = deg * kDeg2Rad;
            return c + Vector2{std::cos(r) * half.x, std::sin(r) * half.y};
        }
        return c + BoxEdge(deg, half);
    };
    // Sample angles: even steps, plus the box corners for rectangles.
    std::vector<float> steps;
    for (float t = 0.0f; t < sweep; t += 6.0f) steps.push_back(t);
    if (!round) {
        // Without a sample at each corner, the line between two neighbouring steps would cut the
        // corner off.
        float corner = std::atan2(half.y, half.x) * kRad2Deg;
        // A corner's distance along the sweep may come out a full turn off, so all three
        // candidates are tried. Clockwise from 90, the corner at 135 gives -45, and 315 once a
        // turn is added; it is used only when the sweep passes 315.
        for (float k : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner})
            for (float t : {dir * (k - start), dir * (k - start) + 360.0f, dir * (k - start) - 360.0f})
                if (t > 0.0f && t < sweep) steps.push_back(t);
    }
    steps.push_back(sweep);
    std::sort(steps.begin(), steps.end());
    std::vector<Vector2> piece;
    float pieceStart = 0.0f;
    auto flush = [&] {
        // Fewer than three points enclose no area.
        if (piece.size() >= 3) context.FillPolygon(piece, color, true);
    };
    piece = {ToDraw(c), ToDraw(edge(start))};
    for (float t : steps) {
        // The piece is closed at exactly 90 degrees and the next one starts from the same edge
        // point, so they meet without a gap. Steps are at most 6 degrees apart, so one cut per
        // step is enough.
        if (t - pieceStart > 90.0f) {
            float cut = pieceStart + 90.0f;
            piece.push_back(ToDraw(edge(start + dir * cut)));
            flush();
            piece = {ToDraw(c), ToDraw(edge(start + dir * cut))};
            pieceStart = cut;
        }
        piece.push_back(ToDraw(edge(start + dir * t)));
    }
    flush();
}

void Image::DrawSprite(DrawContext& context, const Rect& rect, Color color) const {
    Texture tex = grayscale ? GreyCopy(sprite) : sprite;
    // When no grey copy could be made, the coloured sprite is drawn instead.
    if (!tex.valid()) tex = sprite;
    Vector2 size = rect.size();
    if (preserveAspect && sprite.height() > 0 && size.y > 0.0f) {
        float aspect = float(sprite.width()) / float(sprite.height());
        // The side that is too long is shortened, and the result stays centred in the rect. A 200
        // by 100 sprite in a 300 by 100 rect has 3 > 2, so the width becomes 200.
        if (size.x / size.y > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
    }
    Vector2 center = ToDraw(rect.center());
    if (type == ImageType::Sliced) {
        // Two texels per unit halve the borders. The lower bound keeps a zero setting from
        // dividing by zero.
        context.DrawImageSliced(tex, center, size, sliceBorders, 1.0f / std::max(pixelsPerUnit, 1e-3f),
                                color);
        return;
    }
    ImageStyle style;
    style.tint = color;
    if (type == ImageType::Filled && fillMethod != FillMethod::None) {
        style.fill.method = fillMethod;
        style.fill.amount = fillAmount;
        // The same origin serves both kinds of fill: 1 is the far end of a bar, or 0 degrees for a
        // sweep.
        style.fill.reverse = fillOrigin == 1;
        style.fill.radialStart = OriginAngle(fillOrigin);
        style.fill.clockwise = fillClockwise;
    }
    context.DrawImage(tex, center, size, style);
}

}  // namespace Ombrix::Engine::UI
