/*
 * Turns skeleton meshes into a picture held in memory and writes it out as a PNG without any image
 * library. Mesh triangles go from world units to pixels, are clipped to the image and blended
 * pixel by pixel in drawing order, so later ones lie on top. Colours stay as floats until saving,
 * where they become bytes and are wrapped in zlib and PNG framing by the small helpers in detail.
 */
#pragma once

// A small software rasteriser for previews: coloured triangles blended over an RGBA image, saved as PNG.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/SkeletonMesher.h"

namespace SkeletonArt {

class Image {
public:
    Image(int w, int h, Ombrix::Engine::Color background) : width(w), height(h), pixels(size_t(w) * h * 4) {
        for (int i = 0; i < w * h; ++i) {
            pixels[size_t(i) * 4 + 0] = background.r;
            pixels[size_t(i) * 4 + 1] = background.g;
            pixels[size_t(i) * 4 + 2] = background.b;
            pixels[size_t(i) * 4 + 3] = background.a;
        }
    }

    int width, height;
    // Four floats per pixel (r, g, b, a), rows from the top, colour not premultiplied by alpha.
    // The size must stay width * height * 4, since drawing and saving index by those fields.
    std::vector<float> pixels;

    // Draws a mesh given in world units; `scale` pixels per unit, `origin` the pixel of world (0, 0), y up.
    void Draw(const Ombrix::Engine::SkeletonMesher& mesh, float scale, float originX, float originY) {
        // The i + 2 test skips an incomplete last triple and copes with an empty mesh. The indices
        // themselves are not checked against the vertices.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[size_t(mesh.indices[i])];
            const auto& b = mesh.vertices[size_t(mesh.indices[i + 1])];
            const auto& c = mesh.vertices[size_t(mesh.indices[i + 2])];
            Triangle(ToPixel(a, scale, originX, originY), ToPixel(b, scale, originX, originY),
                     ToPixel(c, scale, originX, originY));
        }
    }

    // x1 and y1 are excluded, so (0, 0, 2, 2) covers four pixels. Parts outside the image are
    // clipped, and a reversed rectangle draws nothing.
    void FillRect(int x0, int y0, int x1, int y1, Ombrix::Engine::Color c) {
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) Blend(x, y, c);
    }

    bool SavePng(const std::string& path) const;

private:
    struct V {
        float x, y;
        Ombrix::Engine::Color c;
    };
    // World y goes up and pixel y goes down, hence the minus: with scale 100 and oy 200, world y
    // 0.5 lands on pixel row 150.
    static V ToPixel(const Ombrix::Engine::SkeletonVertex& v, float scale, float ox, float oy) {
        return {ox + v.position.x * scale, oy - v.position.y * scale, v.color};
    }

    // Source-over blending. Half-transparent red over opaque white gives outA = 1 and green = 0 *
    // 0.5 + 1 * 1 * 0.5 = 0.5. There is no bounds check, so callers clip first.
    void Blend(int x, int y, Ombrix::Engine::Color c) {
        float* p = &pixels[(size_t(y) * width + x) * 4];
        float a = std::clamp(c.a, 0.0f, 1.0f);
        float outA = a + p[3] * (1.0f - a);
        // Both layers are fully transparent; leaving here avoids dividing by zero.
        if (outA <= 0.0f) return;
        p[0] = (c.r * a + p[0] * p[3] * (1.0f - a)) / outA;
        p[1] = (c.g * a + p[1] * p[3] * (1.0f - a)) / outA;
        p[2] = (c.b * a + p[2] * p[3] * (1.0f - a)) / outA;
        p[3] = outA;
    }

    void Triangle(V a, V b, V c) {
        // Twice the signed area. Near-zero triangles are dropped because the weights are divided
        // by it later.
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-9f) return;
        // Swapping two corners makes the area positive, so the inside tests and the edge rule work
        // for either winding.
        if (area < 0.0f) {
            std::swap(b, c);
            area = -area;
        }
        int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        int x1 = std::min(width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        int y1 = std::min(height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        // Top-left rule, so that triangles sharing an edge never both cover a pixel.
        auto edge = [](const V& p, const V& q, float x, float y) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        // With positive area and y down, an edge going up has the inside on its right (a left
        // edge), and a level edge going right has it below (a top edge). Neighbours walk a shared
        // edge in opposite directions, so just one of them owns it.
        auto owns = [](const V& p, const V& q) {
            float dx = q.x - p.x, dy = q.y - p.y;
            return dy < 0.0f || (dy == 0.0f && dx > 0.0f);
        };
        bool oa = owns(b, c), ob = owns(c, a), oc = owns(a, b);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float px = float(x) + 0.5f, py = float(y) + 0.5f;
                // Sampled at the pixel's centre. The three values add up to area, so dividing
                // gives corner weights: for (0,0), (4,0), (0,4) the area is 16, and pixel (0,0)
                // gets 12, 2, 2, or 0.75, 0.125, 0.125.
                float wa = edge(b, c, px, py), wb = edge(c, a, px, py), wc = edge(a, b, px, py);
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                if ((wa == 0.0f && !oa) || (wb == 0.0f && !ob) || (wc == 0.0f && !oc)) continue;
                wa /= area;
                wb /= area;
                wc /= area;
                Ombrix::Engine::Color col{
                    a.c.r * wa + b.c.r * wb + c.c.r * wc, a.c.g * wa + b.c.g * wb + c.c.g * wc,
                    a.c.b * wa + b.c.b * wb + c.c.b * wc, a.c.a * wa + b.c.a * wb + c.c.a * wc};
                Blend(x, y, col);
            }
        }
    }
};

namespace detail {
// Table-driven CRC-32 as PNG uses it; the table is filled on the first call. The result lacks the
// final inversion, which Chunk applies.
inline uint32_t Crc(const unsigned char* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}
// Highest byte first, as PNG wants: 258 becomes 0, 0, 1, 2.
inline void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back((unsigned char)(v >> s));
}
// The length counts the data alone, but the checksum covers type and data, so both are joined in
// body first. type needs at least four characters.
inline void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    Put32(out, uint32_t(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}
}  // namespace detail

// Writes an 8-bit RGBA PNG with uncompressed (stored) deflate blocks.
inline bool Image::SavePng(const std::string& path) const {
    std::vector<unsigned char> raw;
    raw.reserve(size_t(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        // Each PNG row starts with a filter byte; 0 means the row is unfiltered.
        raw.push_back(0);
        for (int x = 0; x < width * 4; ++x)
            raw.push_back(
                (unsigned char)std::lround(std::clamp(pixels[size_t(y) * width * 4 + x], 0.0f, 1.0f) * 255));
    }
    std::vector<unsigned char> z = {0x78, 0x01};
    // A stored block holds at most 65535 bytes because its length has 16 bits. A 200 x 100 image
    // has 80100 raw bytes, giving blocks of 65535 and 14565. The pos == 0 test still writes a
    // final block when raw is empty.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement, unlike the big-endian
        // checksum below.
        z.push_back((unsigned char)(n & 0xFF));
        z.push_back((unsigned char)(n >> 8));
        z.push_back((unsigned char)(~n & 0xFF));
        z.push_back((unsigned char)((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
        if (last) break;
    }
    // Adler-32 over the raw bytes, not the block headers, closes the zlib stream.
    uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) {
        s1 = (s1 + c) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    detail::Put32(z, (s2 << 16) | s1);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    detail::Put32(header, uint32_t(width));
    detail::Put32(header, uint32_t(height));
    // Bit depth 8, colour type 6 (RGBA), then default compression, filtering and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    detail::Chunk(png, "IHDR", header);
    detail::Chunk(png, "IDAT", z);
    detail::Chunk(png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so the file is closed even after a short write; its result counts because
    // buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace SkeletonArt
