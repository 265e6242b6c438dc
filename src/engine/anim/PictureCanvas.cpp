/*
 * Paints draw items into a premultiplied float RGBA buffer, anti-aliased by turning each pixel
 * centre's distance to the outline into a coverage. PaintRound handles ellipses and rounded boxes
 * with distance formulas, PaintPoints handles polygons and lines by measuring around each edge,
 * and both fill the deep inside without measuring where they can. Reset sizes and clears the
 * buffer and has to come before painting; ToArgb then packs the result with straight alpha. The
 * distance and crossing buffers are scratch space, refilled by each use.
 */
#include "engine/anim/PictureCanvas.h"

#include <algorithm>
#include <cmath>

namespace Ombrix::Engine {

namespace {
// A pixel fully inside a shape: the premultiplied fill over what is there.
inline void FillPixel(float* p, float r, float g, float b, float a) {
    // The colour arrives already multiplied by `a`, unlike in Blend. At full alpha nothing of the
    // old pixel would remain, so it is simply overwritten.
    if (a >= 1.0f) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 1.0f;
        return;
    }
    const float keep = 1.0f - a;
    p[0] = r + p[0] * keep;
    p[1] = g + p[1] * keep;
    p[2] = b + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// A ramp one pixel wide centred on the outline: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives
// 0.
float Coverage(float signedDistance) {
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

// Approximate signed distance to an ellipse with semi-axes (a, b) around the origin.
float EllipseDistance(float x, float y, float a, float b) {
    // For a near circle the distance is exact. Otherwise the implicit function is divided by its
    // gradient length, which is right on the rim and drifts away from it: semi-axes 4 and 2 at (5,
    // 0) give 0.9 instead of 1. At the centre the gradient vanishes, so the depth to the nearest
    // rim is returned.
    if (std::fabs(a - b) < 1e-3f) return std::sqrt(x * x + y * y) - a;
    float f = x * x / (a * a) + y * y / (b * b) - 1.0f;
    float gx = 2.0f * x / (a * a), gy = 2.0f * y / (b * b);
    float g = std::sqrt(gx * gx + gy * gy);
    return g > 1e-6f ? f / g : -std::min(a, b);
}

// Signed distance to a box with half extents (hx, hy) and corner radius r around the origin.
float RoundBoxDistance(float x, float y, float hx, float hy, float r) {
    // Measures from the inner box that the corner circles are centred on: half extents (10, 5) and
    // radius 2 at (12, 0) give qx = 4, so 4 - 2 = 2. Inside that box the larger, negative q counts
    // instead.
    float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Where the row `dy` below the centre crosses an ellipse with semi-axes (a, b) turned by (cs, sn).
bool RowSpan(float a, float b, float cs, float sn, float dy, float& left, float& right) {
    if (a <= 0.0f || b <= 0.0f) return false;
    // Puts the turned ellipse's equation at this `dy` into the form qa x^2 + qb x + qc = 0. The
    // roots are offsets from the centre: a circle of radius 5 at dy = 3 gives -4 and 4. A negative
    // discriminant means the row misses the ellipse, and left and right then stay as they were.
    float ia = 1.0f / (a * a), ib = 1.0f / (b * b);
    float qa = cs * cs * ia + sn * sn * ib;
    float qb = 2.0f * dy * sn * cs * (ia - ib);
    float qc = dy * dy * (sn * sn * ia + cs * cs * ib) - 1.0f;
    float disc = qb * qb - 4.0f * qa * qc;
    if (disc < 0.0f) return false;
    float root = std::sqrt(disc);
    left = (-qb - root) / (2.0f * qa);
    right = (-qb + root) / (2.0f * qa);
    return true;
}
}  // namespace

void PictureCanvas::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    px_.assign(size_t(width_) * height_ * 4, 0.0f);
}

// Takes a straight colour; coverage scales its alpha, and the product premultiplies the colour.
void PictureCanvas::Blend(float* p, Color c, float coverage) const {
    float a = c.a * coverage;
    if (a <= 0.0f) return;
    float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// The resulting bounds are inclusive and clipped to the canvas. False means nothing is left to
// paint, and callers must then not index with them.
bool PictureCanvas::Range(Vector2 lo, Vector2 hi, int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(0, int(std::floor(lo.x)));
    y0 = std::max(0, int(std::floor(lo.y)));
    x1 = std::min(width_ - 1, int(std::ceil(hi.x)));
    y1 = std::min(height_ - 1, int(std::ceil(hi.y)));
    return x0 <= x1 && y0 <= y1;
}

void PictureCanvas::PaintRound(const SkeletonDrawItem& item) {
    bool fill = item.HasFill(), stroke = item.HasStroke();
    if (!fill && !stroke) return;
    float half = stroke ? 0.5f * item.strokeWidth : 0.0f;
    bool rect = item.shape == SkeletonDrawShape::RoundedRect;
    // The lower limit keeps the divisions by the squared radii finite for a flat shape.
    float rx = std::max(item.radii.x, 1e-3f), ry = std::max(item.radii.y, 1e-3f);
    // Must hold at any rotation: a box reaches to its corner (half extents 3 and 4 give 5), an
    // ellipse no farther than its longer semi-axis.
    float reach = (rect ? std::sqrt(rx * rx + ry * ry) : std::max(rx, ry)) + half + 2.0f;
    int x0, y0, x1, y1;
    if (!Range(item.centre - Vector2{reach, reach}, item.centre + Vector2{reach, reach}, x0, y0, x1, y1))
        return;
    float t = item.rotation * kDeg2Rad, cs = std::cos(t), sn = std::sin(t);
    float corner = std::min(item.cornerRadius, std::min(rx, ry));
    auto rim = [&](float* p, float dx, float dy) {
        // Turns the offset back by the item's rotation, since the distance functions work in the
        // shape's own axes.
        float ex = dx * cs + dy * sn, ey = -dx * sn + dy * cs;
        float d = rect ? RoundBoxDistance(ex, ey, rx, ry, corner) : EllipseDistance(ex, ey, rx, ry);
        if (d - half > 1.0f) return;
        if (fill) Blend(p, item.fill, Coverage(d));
        // The outline is the shape grown by `half` minus the shape shrunk by it. With half = 1
        // that gives 1 on the rim and 0.5 at d = 1. It comes after the fill so that it covers the
        // fill's soft edge.
        if (stroke) Blend(p, item.stroke, std::max(Coverage(d - half) - Coverage(d + half), 0.0f));
    };
    if (rect) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                rim(&px_[(size_t(y) * width_ + x) * 4], float(x) + 0.5f - item.centre.x,
                    float(y) + 0.5f - item.centre.y);
        return;
    }
    // Rows of an ellipse: the rim band is measured, the inside (clear of the outline) filled at once.
    float outer = half + 1.5f, inner = half + 2.0f;
    bool hasInside = fill && rx > inner && ry > inner;
    float fa = item.fill.a, fr = item.fill.r * fa, fg = item.fill.g * fa, fb = item.fill.b * fa;
    for (int y = y0; y <= y1; ++y) {
        float dy = float(y) + 0.5f - item.centre.y;
        float l, r;
        if (!RowSpan(rx + outer, ry + outer, cs, sn, dy, l, r)) continue;
        int xa = std::max(x0, int(std::floor(item.centre.x + l - 2.0f)));
        int xb = std::min(x1, int(std::ceil(item.centre.x + r + 2.0f)));
        // Starts as an empty span (right below left), so without an inside, or on a row that
        // misses it, no pixel passes the test below and each goes through `rim`.
        float il = 0.0f, ir = -1.0f;
        if (hasInside && !RowSpan(rx - inner, ry - inner, cs, sn, dy, il, ir)) ir = il - 1.0f;
        float* row = &px_[size_t(y) * width_ * 4];
        for (int x = xa; x <= xb; ++x) {
            float dx = float(x) + 0.5f - item.centre.x;
            float* p = row + size_t(x) * 4;
            if (dx > il && dx < ir) {
                FillPixel(p, fr, fg, fb, fa);
                continue;
            }
            rim(p, dx, dy);
        }
    }
}

void PictureCanvas::PaintPoints(const SkeletonDrawList& list, const SkeletonDrawItem& item) {
    size_t n = item.pointCount;
    const Vector2* pts = list.PointsOf(item);
    bool area = item.shape == SkeletonDrawShape::Polygon;
    // These minimum counts also guarantee that pts[0] exists further down.
    bool fill = area && item.HasFill() && n >= 3, stroke = item.HasStroke() && n >= 2;
    if (!fill && !stroke) return;
    bool closed = area || item.closed;
    float half = stroke ? 0.5f * item.strokeWidth : 0.0f;
    // Anything farther from each edge than this has a coverage of plain 0 or 1, so it need not be
    // measured.
    float band = half + 1.5f;  // distances matter this far from an edge

    Vector2 lo = pts[0], hi = pts[0];
    for (size_t i = 1; i < n; ++i) {
        lo = {std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y)};
        hi = {std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y)};
    }
    int x0, y0, x1, y1;
    if (!Range(lo - Vector2{band, band}, hi + Vector2{band, band}, x0, y0, x1, y1)) return;
    int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    // The huge start value marks pixels that no edge comes near; the painting loop tests for it.
    // The buffer covers just the item's box, hence the x0 and y0 offsets.
    distance_.assign(size_t(bw) * bh, 1e30f);

    // Distance to the nearest edge, measured around each edge only.
    size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        Vector2 a = pts[s], b = pts[(s + 1) % n];
        Vector2 ab = b - a;
        // Two equal points give a zero-length edge; the floor avoids 0/0, and the distance becomes
        // the one to that point.
        float len2 = std::max(ab.SqrLength(), 1e-12f);
        int sx0 = std::max(x0, int(std::floor(std::min(a.x, b.x) - band)));
        int sx1 = std::min(x1, int(std::ceil(std::max(a.x, b.x) + band)));
        int sy0 = std::max(y0, int(std::floor(std::min(a.y, b.y) - band)));
        int sy1 = std::min(y1, int(std::ceil(std::max(a.y, b.y) + band)));
        for (int y = sy0; y <= sy1; ++y) {
            float* row = &distance_[size_t(y - y0) * bw];
            float py = float(y) + 0.5f - a.y;
            for (int x = sx0; x <= sx1; ++x) {
                float px = float(x) + 0.5f - a.x;
                // Clamping to the edge's ends rounds caps and joins. On an edge from (0,0) to
                // (10,0), the offset (12, 3) gives t = 1 and a squared distance of 4 + 9 = 13.
                float t = std::clamp((px * ab.x + py * ab.y) / len2, 0.0f, 1.0f);
                float dx = px - ab.x * t, dy = py - ab.y * t;
                float d2 = dx * dx + dy * dy;
                float& best = row[x - x0];
                // Keeping the smallest distance lets the whole outline be blended once per pixel,
                // so a translucent stroke does not darken where edges meet.
                if (d2 < best) best = d2;
            }
        }
    }

    float fa = item.fill.a, fr = item.fill.r * fa, fg = item.fill.g * fa, fb = item.fill.b * fa;
    for (int y = y0; y <= y1; ++y) {
        float* dist = &distance_[size_t(y - y0) * bw];
        float* row = &px_[size_t(y) * width_ * 4];
        // Where the row's centre line is inside the polygon (even-odd).
        crossings_.clear();
        if (fill) {
            float cy = float(y) + 0.5f;
            for (size_t i = 0; i < n; ++i) {
                Vector2 a = pts[i], b = pts[(i + 1) % n];
                // The one-sided comparison counts a corner lying on the line once when the outline
                // passes through it, and leaves out horizontal edges, whose height would make the
                // division below 0/0.
                if ((a.y <= cy) != (b.y <= cy))
                    crossings_.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(crossings_.begin(), crossings_.end());
        }
        size_t next = 0;
        bool inside = false;
        for (int x = x0; x <= x1; ++x) {
            float cx = float(x) + 0.5f;
            // Each crossing at or left of the pixel centre flips the state; crossings at 2 and 6
            // make the centres 2.5 to 5.5 inside. This needs the sorted order.
            while (next < crossings_.size() && crossings_[next] <= cx) {
                inside = !inside;
                ++next;
            }
            float d2 = dist[x - x0];
            float* p = row + size_t(x) * 4;
            // Without a fill there are no crossings, so `inside` stays false and such pixels are
            // left alone.
            if (d2 >= 1e29f) {
                if (!inside) continue;
                // Deep inside: the fill alone.
                FillPixel(p, fr, fg, fb, fa);
                continue;
            }
            float d = std::sqrt(d2);
            // The measured distance has no sign; the crossings supply it, negative inside.
            if (fill) Blend(p, item.fill, Coverage(inside ? -d : d));
            if (stroke) Blend(p, item.stroke, std::max(Coverage(d - half) - Coverage(d + half), 0.0f));
        }
    }
}

void PictureCanvas::ToArgb(std::vector<uint32_t>& out) const {
    out.resize(size_t(width_) * height_);
    auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < out.size(); ++i) {
        const float* p = &px_[i * 4];
        float a = p[3];
        if (a <= 0.0f) {
            out[i] = 0;
            continue;
        }
        // Close enough to opaque to be stored as 255, which spares the division.
        if (a >= 0.9995f) {
            out[i] = 0xFF000000u | byte(p[0]) << 16 | byte(p[1]) << 8 | byte(p[2]);
            continue;
        }
        float inv = 1.0f / a;
        // Divides the premultiplied colour by alpha before packing: (0.25, 0, 0) at alpha 0.5
        // becomes 0x80800000.
        out[i] = byte(a) << 24 | byte(p[0] * inv) << 16 | byte(p[1] * inv) << 8 | byte(p[2] * inv);
    }
}

}  // namespace Ombrix::Engine
