/*
 * Draws small scenes and checks single pixels to pin down what the renderer puts on top, which
 * cameras and layers take part, and what reaches textures and screenshot files. Most tests overlap
 * squares of different colours at the world origin, so the colour at the screen centre tells which
 * was drawn last. The scene must be built before Frames runs, and pixels are read after it. Some
 * tests restart the engine halfway to show what a restart forgets or reproduces.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextRenderer.h"

using namespace Ombrix::Engine;

namespace {
class RenderSystemTest : public RenderFixture {};

// A file that cannot be opened gives an empty string, so callers check the size before they use
// the contents.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id keeps test processes that run at the same time from writing to the same file.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("orchard_render_" + std::to_string(::getpid()) + name))
        .string();
}
}  // namespace

TEST_F(RenderSystemTest, DrawOrderIsSortingLayerThenOrderThenHierarchy) {
    struct Case {
        const char* what;
        std::function<void()> build;
        // Colour expected at the screen centre, where the squares of a case overlap.
        unsigned top;
    };
    const Case cases[] = {
        {"a later sorting layer wins over a higher order",
         [this] {
             // Created first and left at its default order, so only the sorting layer can lift it
             // above the red square with order 50.
             Square("front", 0x00FF00)->sortingLayer = "Front";
             auto* back = Square("back", 0xFF0000);
             back->sortingLayer = "Back";
             back->orderInLayer = 50;
         },
         0x00FF00},
        {"a higher order wins within a layer",
         [this] {
             // Created first, so it would lose if the hierarchy alone decided.
             Square("high", 0x0000FF)->orderInLayer = 2;
             Square("low", 0xFF0000)->orderInLayer = 1;
         },
         0x0000FF},
        {"a later sibling wins on equal order",
         [this] {
             Square("first", 0xFF0000);
             Square("second", 0x00FF00);
         },
         0x00FF00},
        {"a child draws after its parent",
         [this] {
             auto* parent = Square("parent", 0xFF0000);
             Square("child", 0x0000FF, {}, parent->sceneObject());
         },
         0x0000FF},
        {"hierarchy order, not creation order",
         [this] {
             auto* parent = Square("parent", 0xFF0000);
             Square("child", 0x0000FF, {}, parent->sceneObject());
             auto* other = Square("other", 0x00FF00);
             // Created last but now drawn first; the child still ends on top of both other
             // squares.
             other->sceneObject()->SetSiblingIndex(0);  // before the camera and the parent
         },
         0x0000FF},
        {"hidden, disabled and inactive renderers are skipped",
         [this] {
             Square("shown", 0x00FF00);
             Square("hidden", 0xFF0000)->visible = false;
             Square("disabled", 0xFF0000)->SetEnabled(false);
             Square("inactive", 0xFF0000)->sceneObject()->SetActive(false);
             SceneObject::Destroy(Square("destroyed", 0xFF0000)->sceneObject());
         },
         0x00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Order");
        // UnloadAll took the fixture's camera along with the previous case's squares, so the
        // pointer must be renewed before anything is drawn.
        camera = MakeCamera(Color::Black());
        c.build();
        Frames(1);
        EXPECT_EQ(ScreenPixel(270, 480), Rgb(c.top));
        EXPECT_EQ(ScreenPixel(100, 100), Rgb(0x000000));  // the camera's background around it
    }
}

TEST_F(RenderSystemTest, CamerasDrawByDepthWithTheirLayersAndClearFlags) {
    Square("seen by the first", 0xFF0000);
    auto* green = Square("seen by the second", 0x00FF00);
    green->sceneObject()->layer = 5;
    // Each mask has one bit per object layer: this camera sees layer 0, where the red square is,
    // and the second sees only layer 5.
    camera->cullingMask = 1u << 0;
    Camera* second = MakeCamera(Color::FromHex(0x0000FF), "Second");
    second->cullingMask = 1u << 5;
    // Without a clear, the red square stays under the green one and the second camera's blue
    // background must not show at (10, 10).
    second->clearFlags = CameraClear::Nothing;
    second->depth = 1.0f;
    Frames(1);
    EXPECT_EQ(ScreenPixel(270, 480), Rgb(0x00FF00));
    EXPECT_EQ(ScreenPixel(10, 10), Rgb(0x000000));

    // First the second camera, then the main one clears over it.
    second->depth = -1.0f;
    Frames(1);
    EXPECT_EQ(ScreenPixel(270, 480), Rgb(0xFF0000));

    // A layer no camera sees is not drawn.
    camera->cullingMask = 0;
    Frames(1);
    EXPECT_EQ(ScreenPixel(270, 480), Rgb(0x000000));
}

TEST_F(RenderSystemTest, ScreenSpaceDrawsOverEveryCameraInPixels) {
    Square("world", 0xFF0000)->sortingLayer = "Front";
    auto* overlay = Square("overlay", 0x00FF00);
    overlay->space = DrawSpace::Screen;
    // The sorting layers are set against the expected result: the world square is on the last one
    // and the overlay on the first, so only the drawing space can put the overlay on top.
    overlay->sortingLayer = "Back";
    overlay->transform()->SetLocalPosition({40.0f, 30.0f});
    overlay->size = {20.0f, 10.0f};
    int calls = 0;
    // Order 1 places the callback after the overlay square on the same sorting layer. It covers x
    // 40..50, so the square's left part stays visible. The callback holds a reference to calls and
    // must be removed before that variable goes out of scope.
    int id = RenderSystem::Get().AddLayer(DrawSpace::Screen, "Back", 1, [&](DrawContext& dc) {
        ++calls;
        EXPECT_EQ(dc.space(), DrawSpace::Screen);
        dc.FillRect({45.0f, 30.0f}, {10.0f, 10.0f}, Color::FromHex(0x0000FF));
    });
    Frames(1);
    EXPECT_EQ(ScreenPixel(270, 480), Rgb(0xFF0000));
    EXPECT_EQ(ScreenPixel(32, 27), Rgb(0x00FF00));  // the renderer's left part (x 30..50, y 25..35)
    EXPECT_EQ(ScreenPixel(45, 30), Rgb(0x0000FF));  // the layer, ordered after it
    EXPECT_EQ(ScreenPixel(40, 40), Rgb(0x000000));
    RenderSystem::Get().RemoveLayer(id);
    Frames(1);
    // Still 1 after a second frame, so a removed layer is no longer called.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ScreenPixel(45, 30), Rgb(0x00FF00));
}

TEST_F(RenderSystemTest, RendersOneCameraIntoATextureAndReadsItBack) {
    Square("red", 0xFF0000, {-1.0f, 0.0f});
    Square("green", 0x00FF00, {1.0f, 0.0f});
    RenderTexture target(270, 480);  // half size: 50 pixels per unit
    OffscreenOptions options;
    options.camera = camera;
    // Leaves out the camera's black background, so pixels without a square keep an alpha of 0.
    options.cameraBackground = false;
    ASSERT_TRUE(RenderSystem::Get().RenderToTexture(target, options));
    Image image = target.ReadPixels();
    ASSERT_EQ(image.width(), 270);
    ASSERT_EQ(image.height(), 480);
    // One unit is 50 pixels here, so the square at x = -1 is centred on 135 - 50 = 85.
    EXPECT_EQ(image.GetPixel(135 - 50, 240), Rgb(0xFF0000));
    EXPECT_EQ(image.GetPixel(135 + 50, 240), Rgb(0x00FF00));
    EXPECT_EQ(image.GetPixel(135, 240).a, 0);  // transparent between them
    EXPECT_EQ(image.GetPixel(5, 5), (Color32{0, 0, 0, 0}));

    // The texture draws like any other.
    Texture snapshot = target.texture();
    // Centred on (135, 240) at its own size, the picture fills the screen's top left quarter pixel
    // for pixel. The real squares lie around row 480, so green at row 240 can only come from the
    // picture.
    RenderSystem::Get().AddLayer(DrawSpace::Screen, "Front", 0, [snapshot](DrawContext& dc) {
        dc.DrawImage(snapshot, {135.0f, 240.0f}, {270.0f, 480.0f});
    });
    Frames(1);
    EXPECT_EQ(ScreenPixel(135 + 50, 240), Rgb(0x00FF00));
    EXPECT_EQ(ScreenPixel(135, 240), Rgb(0x000000));
    // The engine forgets the layer when it shuts down.
    TearDown();
    // The engine has to be running again here, also because gtest calls TearDown once more when
    // the test ends.
    SetUp();
    Frames(1);
    EXPECT_EQ(ScreenPixel(135 + 50, 240), ScreenPixel(5, 5));
}

TEST_F(RenderSystemTest, ScreenshotIsAValidPngAndTheSameOnEveryRun) {
    auto buildAndSave = [this](const std::string& path) {
        auto* circle = Square("circle", 0xF25F5C, {0.5f, 1.0f});
        circle->shape = ShapeKind2D::Circle;
        circle->outlineWidth = 0.1f;
        circle->outlineColor = Color::FromHex(0x8C2F39);
        auto* label = SceneObject::Create("label")->AddComponent<TextRenderer>();
        label->text = "Orchard 123";
        label->transform()->SetLocalPosition({0.0f, -1.0f});
        Frames(3);
        return RenderSystem::Get().SaveScreenshot(path);
    };
    std::string first = TempPath("_a.png"), second = TempPath("_b.png");
    ASSERT_TRUE(buildAndSave(first));
    // The second picture comes from a newly started engine, so nothing kept from the first run can
    // make the two files agree.
    TearDown();
    SetUp();
    ASSERT_TRUE(buildAndSave(second));

    std::string a = ReadBytes(first), b = ReadBytes(second);
    ASSERT_GT(a.size(), 8u);
    // The eight bytes with which a PNG file begins. The length is passed so that the string's size
    // does not depend on its contents.
    EXPECT_EQ(a.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(a == b) << "two runs wrote different screenshots";
    auto image = Image::LoadPng(first);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 540);
    EXPECT_EQ(image->height(), 960);
    // The circle's centre: 0.5 units right is 50 pixels, and 1 unit up is 100 rows less.
    EXPECT_EQ(image->GetPixel(270 + 50, 480 - 100), Rgb(0xF25F5C));
    std::filesystem::remove(first);
    std::filesystem::remove(second);

    // An unwritable path must return false and name the path in the log.
    EXPECT_FALSE(RenderSystem::Get().SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(Logged("/nonexistent-folder/shot.png"));
}

TEST_F(RenderSystemTest, UnknownSortingLayerWarnsOnceAndDrawsAsDefault) {
    Square("odd", 0x00FF00)->sortingLayer = "Nowhere";
    // Created later, so it would cover the green square if the unknown layer were treated as the
    // first one, \"Back\".
    auto* back = Square("back", 0xFF0000);
    back->sortingLayer = "Back";
    // Two frames, so that a warning repeated per frame would be counted twice.
    Frames(2);
    EXPECT_EQ(ScreenPixel(270, 480), Rgb(0x00FF00));
    int warnings = 0;
    for (auto& line : logs) warnings += line.text.find("'Nowhere'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
