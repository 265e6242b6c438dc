/*
 * Rasterises indexed triangles with per-vertex colours into a float buffer and converts that to an
 * 8-bit picture. Draw checks the indices and hands each triangle to Triangle, which blends it over
 * what earlier ones left, so draw order decides what lies on top. Colours are premultiplied in the
 * buffer and divided by alpha again in ToImage, which also bleeds colour into the clear texels
 * around the shape.
 */
#include "engine/anim/MeshRaster.h"

#include <algorithm>
#include <cmath>

namespace Ombrix::Engine {

// Negative sizes count as 0. The buffer is sized from the clamped members, which relies on width_
// and height_ being declared before pixels_.
MeshRaster::MeshRaster(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * height_ * 4, 0.0f) {}

void MeshRaster::Draw(const SkeletonMesher& mesh) {
    const auto& v = mesh.vertices;
    const auto& ix = mesh.indices;
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        int a = ix[i], b = ix[i + 1], c = ix[i + 2];
        // A triangle with an index outside the vertex list is skipped whole; one or two left-over
        // indices at the end are ignored by the loop bound.
        if (a < 0 || b < 0 || c < 0 || size_t(std::max({a, b, c})) >= v.size()) continue;
        Triangle(v[size_t(a)], v[size_t(b)], v[size_t(c)]);
    }
}

void MeshRaster::Triangle(const SkeletonVertex& va, const SkeletonVertex& vb, const SkeletonVertex& vc) {
    Vector2 a = va.position, b = vb.position, c = vc.position;
    Color ca = va.color, cb = vb.color, cc = vc.color;
    // Twice the signed area: (0,0), (4,0), (0,4) gives 16. Slivers near zero are dropped, as the
    // weights are divided by this.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-9f) return;
    // One winding for all triangles makes "inside" mean that no edge function is negative. The
    // colours must swap along with their corners.
    if (area < 0.0f) {
        std::swap(b, c);
        std::swap(cb, cc);
        area = -area;
    }
    int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(width_ - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(height_ - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    if (x0 > x1 || y0 > y1) return;
    // Edge functions; the top-left rule keeps pixels on a shared edge from being painted twice.
    auto edge = [](Vector2 p, Vector2 q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    // Two neighbours of equal winding run along their shared edge in opposite directions, and this
    // holds for just one of them: (4,4) to (4,0) is owned, (4,0) to (4,4) is not.
    auto owns = [](Vector2 p, Vector2 q) { return (p.y == q.y && q.x < p.x) || q.y < p.y; };
    bool ownA = owns(b, c), ownB = owns(c, a), ownC = owns(a, b);
    float inv = 1.0f / area;
    for (int y = y0; y <= y1; ++y) {
        float py = float(y) + 0.5f;
        float* row = &pixels_[(size_t(y) * size_t(width_)) * 4];
        for (int x = x0; x <= x1; ++x) {
            float px = float(x) + 0.5f;
            // Each weight comes from the edge opposite its corner and grows to `area` at that
            // corner, so after the scaling by `inv` the three add up to 1.
            float wa = edge(b, c, px, py), wb = edge(c, a, px, py), wc = edge(a, b, px, py);
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
            if ((wa == 0.0f && !ownA) || (wb == 0.0f && !ownB) || (wc == 0.0f && !ownC)) continue;
            wa *= inv;
            wb *= inv;
            wc *= inv;
            float alpha = std::clamp(ca.a * wa + cb.a * wb + cc.a * wc, 0.0f, 1.0f);
            if (alpha <= 0.0f) continue;
            float r = ca.r * wa + cb.r * wb + cc.r * wc;
            float g = ca.g * wa + cb.g * wb + cc.g * wc;
            float bl = ca.b * wa + cb.b * wb + cc.b * wc;
            float* p = row + size_t(x) * 4;
            float keep = 1.0f - alpha;
            // Source-over with the colour premultiplied here: red at alpha 0.5 over opaque blue
            // leaves (0.5, 0, 0.5, 1).
            p[0] = r * alpha + p[0] * keep;
            p[1] = g * alpha + p[1] * keep;
            p[2] = bl * alpha + p[2] * keep;
            p[3] = alpha + p[3] * keep;
        }
    }
}

Image MeshRaster::ToImage() const {
    Image image(width_, height_);
    auto& bytes = image.bytes();
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        float a = pixels_[i + 3];
        if (a <= 0.0f) continue;
        // Back to straight colour: 0.25 stored at alpha 0.5 becomes 0.5, byte 128. Clear pixels
        // were skipped above, so the division never meets a zero.
        bytes[i] = byte(pixels_[i] / a);
        bytes[i + 1] = byte(pixels_[i + 1] / a);
        bytes[i + 2] = byte(pixels_[i + 2] / a);
        bytes[i + 3] = byte(a);
    }
    // Clear texels next to the shape take its colour, so that filtering never pulls in black at the edges.
    std::vector<uint8_t> painted(size_t(width_) * height_);
    // Judged by the rounded byte, so a pixel too faint to reach alpha 1 of 255 counts as clear and
    // is recoloured too.
    for (size_t i = 0; i < painted.size(); ++i) painted[i] = bytes[i * 4 + 3] > 0;
    for (int pass = 0; pass < 2; ++pass) {
        // Marks go into a copy so that texels coloured in this pass do not feed their neighbours
        // in it; each pass grows the rim by exactly one texel.
        std::vector<uint8_t> next = painted;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                size_t i = size_t(y) * width_ + x;
                if (painted[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        size_t j = size_t(ny) * width_ + nx;
                        if (!painted[j]) continue;
                        r += bytes[j * 4];
                        g += bytes[j * 4 + 1];
                        b += bytes[j * 4 + 2];
                        ++n;
                    }
                if (n == 0) continue;
                // Average of the painted neighbours, rounded down. Alpha is not touched, so the
                // texel stays as transparent as it was.
                bytes[i * 4] = uint8_t(r / n);
                bytes[i * 4 + 1] = uint8_t(g / n);
                bytes[i * 4 + 2] = uint8_t(b / n);
                next[i] = 1;
            }
        painted = std::move(next);
    }
    return image;
}

}  // namespace Ombrix::Engine
