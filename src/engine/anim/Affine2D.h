#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// A 2D affine map: p' = (a·x + b·y + tx, c·x + d·y + ty). Columns (a, c) and (b, d) are the images of the
// local x and y axes.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static Affine2D Identity() { return {}; }
    // Translate, then rotate (degrees), then scale, applied to a point in that reverse order.
    static Affine2D FromTRS(Vector2 position, float degrees, Vector2 scale) {
        float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Mean linear scale, used for stroke widths.
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }

    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }

    Affine2D Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return Identity();
        float inv = 1.0f / det;
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
        r.tx = -(r.a * tx + r.b * ty);
        r.ty = -(r.c * tx + r.d * ty);
        return r;
    }
};

}  // namespace Ombrix::Engine
