/*
 * A plain value rectangle, kept as one corner and a size, with the other corner and the centre
 * worked out on request.
 */
#pragma once

#include "engine/core/Math.h"

namespace Ombrix::Engine::UI {

// An axis-aligned rectangle, y up: (x, y) is the bottom-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Points on all four edges count as inside, so two rects that share an edge both contain a
    // point on it.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;

    // Nothing is swapped: lo must not exceed hi on either axis, or the size turns negative.
    static constexpr Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

}  // namespace Ombrix::Engine::UI
