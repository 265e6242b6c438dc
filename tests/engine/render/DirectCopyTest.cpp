// Image copies onto the software renderer's screen are done by the engine itself, not by SDL. Off-screen
// pictures are still drawn by SDL: the same drawing on both must look the same.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

using namespace Ombrix::Engine;

namespace {

// 64 x 48: clear on the left, opaque on the right, every alpha in between, and colour all over.
Texture Picture() {
    Image image(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            int a = x < 12 ? 0 : x >= 52 ? 255 : std::min(255, (x - 12) * 6 + y);
            image.SetPixel(x, y, {uint8_t(x * 4), uint8_t(255 - y * 5), uint8_t(90 + y), uint8_t(a)});
        }
    return Texture::FromImage(image);
}

struct CopyCase {
    const char* name;
    std::function<void(DrawContext&, const Texture&)> draw;
};

const std::vector<CopyCase>& Cases() {
    static const std::vector<CopyCase> cases = {
        {"one to one",
         [](DrawContext& dc, const Texture& t) {
             dc.DrawImage(t, {200, 300}, {64, 48});
         }},
        {"between pixels",
         [](DrawContext& dc, const Texture& t) {
             dc.DrawImage(t, {200.4f, 300.7f}, {64, 48});
         }},
        {"faded",
         [](DrawContext& dc, const Texture& t) {
             ImageStyle style;
             style.tint = Color::White().WithAlpha(0.45f);
             dc.DrawImage(t, {220, 310}, {64, 48}, style);
         }},
        {"tinted",
         [](DrawContext& dc, const Texture& t) {
             ImageStyle style;
             style.tint = {0.8f, 0.35f, 1.0f, 0.7f};
             dc.DrawImage(t, {180, 290}, {64, 48}, style);
         }},
        {"part of it",
         [](DrawContext& dc, const Texture& t) {
             ImageStyle style;
             style.source = {20, 10, 30, 20};
             dc.DrawImage(t, {210, 305}, {30, 20}, style);
         }},
        {"clipped",
         [](DrawContext& dc, const Texture& t) {
             dc.PushClip({195, 295}, {30, 22});
             dc.DrawImage(t, {200, 300}, {64, 48});
             dc.PopClip();
         }},
        {"over the screen's corner",
         [](DrawContext& dc, const Texture& t) {
             dc.DrawImage(t, {10, 8}, {64, 48});
         }},
        {"sliced rounded box",
         [](DrawContext& dc, const Texture&) {
             dc.FillRoundedRect({250, 320}, {210, 64}, 22, Color::FromHex(0xF2A65A, 0.8f));
         }},
    };
    return cases;
}

class DirectCopyTest : public RenderFixture {
protected:
    // Draws `what` between two SDL-drawn layers (a backdrop below, a bar across it above) on the screen,
    // then the same off-screen, and compares the logical screen's pixels.
    void Compare(const CopyCase& what, bool turned = false, bool exact = false) {
        SCOPED_TRACE(what.name);
        Texture picture = Picture();
        auto& render = RenderSystem::Get();
        int below = render.AddLayer(DrawSpace::Screen, "Back", 0, [](DrawContext& dc) {
            dc.FillRectGradient({270, 480}, {540, 960}, Color::FromHex(0x3366AA), Color::FromHex(0xCC8844));
        });
        int layer = render.AddLayer(DrawSpace::Screen, "Default", 0,
                                    [&](DrawContext& dc) { what.draw(dc, picture); });
        int above = render.AddLayer(DrawSpace::Screen, "Front", 0, [](DrawContext& dc) {
            dc.FillRect({200, 300}, {90, 6}, Color::FromHex(0x20C040, 0.6f));
        });
        Frames(turned ? 2 : 1);  // a turned picture shown again is the one kept from the frame before
        EXPECT_GT(render.lastFrame().directCopies, 0) << "the copy went through SDL";
        Image screen = render.ReadScreenPixels();

        RenderTexture offscreen(540, 960);
        OffscreenOptions options;
        options.clearColor = Color::Black();
        options.screenLayers = true;
        ASSERT_TRUE(render.RenderToTexture(offscreen, options));
        Image expected = offscreen.ReadPixels();
        render.RemoveLayer(below);
        render.RemoveLayer(layer);
        render.RemoveLayer(above);

        int left = (screen.width() - 540) / 2, top = (screen.height() - 960) / 2, worst = 0, wx = 0, wy = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                Color32 a = screen.GetPixel(left + x, top + y), b = expected.GetPixel(x, y);
                int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (d > worst) worst = d, wx = x, wy = y;
            }
        if (turned) {
            // The engine filters where SDL turns a copy of the picture and places it on whole pixels: an
            // edge may sit up to two pixels away. Each pixel must lie within what SDL drew around it; a
            // wrong turn, pivot, flip, tint or place puts whole parts of the picture outside that.
            int off = 0, worstOff = 0;
            for (int y = 2; y + 2 < 960; ++y)
                for (int x = 2; x + 2 < 540; ++x) {
                    Color32 a = screen.GetPixel(left + x, top + y);
                    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx) {
                            Color32 b = expected.GetPixel(x + dx, y + dy);
                            const int c[3] = {b.r, b.g, b.b};
                            for (int k = 0; k < 3; ++k)
                                lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
                        }
                    const int c[3] = {a.r, a.g, a.b};
                    int d = 0;
                    for (int k = 0; k < 3; ++k) d = std::max({d, lo[k] - c[k], c[k] - hi[k]});
                    worstOff = std::max(worstOff, d);
                    off += d > 24 ? 1 : 0;
                }
            EXPECT_LE(off, 12) << "worst " << worstOff;
            return;
        }
        // Rounding differs a little between the two blends; a misplaced, untinted or wrongly ordered copy
        // differs by far more. Fills are blended as SDL blends them, to the bit.
        EXPECT_LE(worst, exact ? 0 : 4) << "at " << wx << ", " << wy;
    }
};

// Turned copies: the engine filters where SDL turns a copy of the picture, so edges differ by a pixel's
// share; a wrong turn, pivot, flip, tint or place moves whole parts of the picture.
const std::vector<CopyCase>& TurnedCases() {
    static const std::vector<CopyCase> cases = {
        {"turned a little",
         [](DrawContext& dc, const Texture& t) {
             dc.SetModel(Affine2D::TRS({240, 330}, -3.0f, {1, 1}));
             dc.DrawImage(t, {0, 0}, {64, 48});
         }},
        {"turned far, tinted and stretched",
         [](DrawContext& dc, const Texture& t) {
             ImageStyle style;
             style.tint = {0.8f, 0.35f, 1.0f, 0.7f};
             dc.SetModel(Affine2D::TRS({260, 340}, 37.0f, {1, 1}));
             dc.DrawImage(t, {0, 0}, {96, 40}, style);
         }},
        {"turned text",
         [](DrawContext& dc, const Texture&) {
             TextStyle style;
             style.size = 40.0f;
             style.color = Color::FromHex(0xFFF2D0);
             style.outlineWidth = 3.0f;
             style.outlineColor = Color::FromHex(0x6B3A1E);
             style.shadowColor = Color::Black().WithAlpha(0.4f);
             style.shadowOffset = {3.0f, 4.0f};
             dc.SetModel(Affine2D::TRS({250, 340}, 2.0f, {1, 1}));
             dc.DrawText(style, "TUMBLE", {0, 0});
         }},
    };
    return cases;
}

// See-through fills, blended by the engine on the screen.
const std::vector<CopyCase>& FillCases() {
    static const std::vector<CopyCase> cases = {
        {"a dim over the whole screen",
         [](DrawContext& dc, const Texture&) {
             dc.FillRect({270, 480}, {540, 960}, Color::Black().WithAlpha(0.5f));
         }},
        {"a faint fill between pixels",
         [](DrawContext& dc, const Texture&) {
             dc.FillRect({201.3f, 302.6f}, {77.5f, 41.2f}, Color::FromHex(0xFFE8B0, 0.07f));
         }},
        {"a thin line and a clipped fill",
         [](DrawContext& dc, const Texture&) {
             dc.FillRect({260, 330.4f}, {300, 0.6f}, Color::FromHex(0xE0407A, 0.9f));
             dc.PushClip({250, 340}, {60, 30});
             dc.FillRect({240, 330}, {200, 120}, Color::FromHex(0x3A9F5C, 0.66f));
             dc.PopClip();
         }},
        {"over the screen's corner",
         [](DrawContext& dc, const Texture&) {
             dc.FillRect({4, 6}, {50, 40}, Color::FromHex(0x8040FF, 0.3f));
         }},
    };
    return cases;
}

TEST_F(DirectCopyTest, LooksAsSdlWouldDrawIt) {
    for (const CopyCase& c : Cases()) Compare(c);
    for (const CopyCase& c : TurnedCases()) Compare(c, true);
    for (const CopyCase& c : FillCases()) Compare(c, false, true);
}

// A wider output than the logical screen: the screen sits in the middle, between bars.
class DirectCopyLetterboxTest : public DirectCopyTest {
protected:
    DirectCopyLetterboxTest() {
        outputWidth = 640;
        outputHeight = 960;
    }
};

TEST_F(DirectCopyLetterboxTest, LooksAsSdlWouldDrawItBetweenBars) {
    for (const CopyCase& c : Cases()) Compare(c);
    for (const CopyCase& c : TurnedCases()) Compare(c, true);
    for (const CopyCase& c : FillCases()) Compare(c, false, true);
}

}  // namespace
