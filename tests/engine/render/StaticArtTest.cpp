#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"

using namespace Ombrix::Engine;

namespace {

// Art that says it never changes: a square of one colour, counting how often it is really drawn.
class StaticSquare : public Renderer2D {
public:
    void Draw(DrawContext& dc) override { DrawArt(dc); }
    bool IsStaticArt() const override { return true; }
    void ArtBounds(Vector2& center, Vector2& size) const override {
        center = {};
        size = {1.0f, 1.0f};
    }
    uint64_t ArtStamp() const override { return stamp; }
    void DrawArt(DrawContext& dc) override {
        ++drawn;
        dc.FillRect({}, {1.0f, 1.0f}, fill);
    }
    Color fill = Color::White();
    uint64_t stamp = 1;
    int drawn = 0;
};

class StaticArtTest : public RenderFixture {
protected:
    StaticSquare* Art(const char* name, Color fill, Vector2 at, uint64_t stamp) {
        auto* o = SceneObject::Create(name);
        o->transform()->SetPosition(at);
        auto* art = o->AddComponent<StaticSquare>();
        art->fill = fill;
        art->stamp = stamp;
        return art;
    }
    static void ExpectClose(Color32 actual, Color32 expected, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 2) << what;
        EXPECT_NEAR(actual.g, expected.g, 2) << what;
        EXPECT_NEAR(actual.b, expected.b, 2) << what;
    }
};

}  // namespace

TEST_F(StaticArtTest, ArtSideBySideIsDrawnOnceAndShownAsItWouldBeDrawn) {
    // A red square, and half over it a see-through blue one: each pixel as if drawn directly.
    StaticSquare* red = Art("red", Color::FromHex(0xFF0000), {0.0f, 0.0f}, 101);
    StaticSquare* blue = Art("blue", Color::FromHex(0x0000FF, 0.5f), {0.5f, 0.0f}, 102);
    Frames(3);
    EXPECT_EQ(red->drawn, 1);
    EXPECT_EQ(blue->drawn, 1);
    ExpectClose(ScreenPixel(240, 480), Rgb(0xFF0000), "red alone");
    ExpectClose(ScreenPixel(300, 480), Rgb(0x800080), "blue over red");
    ExpectClose(ScreenPixel(340, 480), Rgb(0x000080), "blue over the black background");
    ExpectClose(ScreenPixel(100, 100), Rgb(0x000000), "outside both");

    // Moved, the picture is made again and shows the square where it is now.
    red->transform()->SetPosition({-2.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(red->drawn, 2);
    ExpectClose(ScreenPixel(70, 480), Rgb(0xFF0000), "red moved");
    ExpectClose(ScreenPixel(240, 480), Rgb(0x000000), "where red was");
    // A new look (a new stamp) too.
    blue->fill = Color::FromHex(0x00FF00);
    blue->stamp = 103;
    Frames(1);
    EXPECT_EQ(blue->drawn, 3);
    ExpectClose(ScreenPixel(340, 480), Rgb(0x00FF00), "green now");
}

TEST_F(StaticArtTest, AnOffScreenPictureOfTheSceneKeepsTheScreensPicture) {
    StaticSquare* a = Art("a", Color::FromHex(0xFFAA00), {0.0f, 0.0f}, 201);
    StaticSquare* b = Art("b", Color::FromHex(0x00AAFF), {1.5f, 0.0f}, 202);
    Frames(1);
    RenderTexture picture(200, 100);
    ASSERT_TRUE(RenderSystem::Get().RenderToTexture(picture));
    EXPECT_EQ(a->drawn, 2);  // once for the screen, once at the picture's size
    Color32 centre = picture.ReadPixels().GetPixel(100, 50);
    ExpectClose(centre, Rgb(0xFFAA00), "the picture shows the art");
    Frames(2);
    ASSERT_TRUE(RenderSystem::Get().RenderToTexture(picture));
    EXPECT_EQ(a->drawn, 2);
    EXPECT_EQ(b->drawn, 2);
}
