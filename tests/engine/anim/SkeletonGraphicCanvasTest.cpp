#include "AnimFixture.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SkeletonGraphicView.h"
#include "engine/ui/UiFixture.h"

using namespace Ombrix::Engine;

namespace {
// A canvas element that draws its skeleton through the skeleton's own drawing (pictures on the software
// renderer), tinted by the element's colour.
class SkeletonPictureView : public UI::Graphic {
public:
    SkeletonPictureView() { raycastTarget = false; }
    void Draw(DrawContext& context, const UI::Rect&) override {
        if (auto* graphic = sceneObject()->GetComponent<SkeletonGraphic>())
            graphic->DrawTinted(context, DrawColor());
    }
};

class SkeletonGraphicCanvasTest : public UiFixture {
protected:
    SkeletonGraphicCanvasTest() { renderFrames = true; }

    // The badge (AnimFixture) on an element centred at screen pixel (200, 500), 50 canvas units per unit.
    SkeletonGraphic* BadgeElement() {
        auto* rt = MakeRect("badge", {200.0f, 500.0f}, {100.0f, 100.0f});
        auto* graphic = rt->sceneObject()->AddComponent<SkeletonGraphic>();
        EXPECT_TRUE(graphic->SetSkeletonData(AnimFixture::Badge(), {}));
        graphic->unitScale = 50.0f;
        return graphic;
    }

    Image Frame() {
        Frames(1);
        return RenderSystem::Get().ReadScreenPixels();
    }
};

bool Near(Color32 a, unsigned rgb) {
    Color32 b{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}
}  // namespace

// The canvas places its graphics with the element's placement in the drawing context: the skeleton draws
// there once, upright, whether the canvas meshes it or asks it to draw itself.
TEST_F(SkeletonGraphicCanvasTest, DrawsOnceInItsCanvasUprightEitherWay) {
    auto* graphic = BadgeElement();
    EXPECT_TRUE(graphic->UnderCanvas());
    auto* view = graphic->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "meshed by the canvas" : "drawn by the skeleton");
        Image frame = Frame();
        EXPECT_PRED2(Near, frame.GetPixel(200, 500), 0xFF0000);
        EXPECT_PRED2(Near, frame.GetPixel(200 + 75, 500), 0x00FF00) << "+x to the right";
        EXPECT_PRED2(Near, frame.GetPixel(200, 500 - 75), 0xFFFF00) << "the skeleton's up is the screen's up";
        EXPECT_PRED2(Near, frame.GetPixel(200, 500 + 75), 0xFFFFFF);
        if (way == 0) {
            Component::Destroy(view);
            auto* pictures = graphic->sceneObject()->AddComponent<SkeletonPictureView>();
            pictures->color = Color::FromHex(0xFFFFFF);
        }
    }
    // The element's colour tints it.
    graphic->sceneObject()->GetComponent<SkeletonPictureView>()->color = Color::FromHex(0x00FFFF);
    EXPECT_PRED2(Near, Frame().GetPixel(200, 500), 0x000000);
}

// The canvas view draws through the skeleton's own drawing, so slot colours show as on the board.
TEST_F(SkeletonGraphicCanvasTest, TheViewShowsSlotColours) {
    auto* graphic = BadgeElement();
    graphic->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    Frames(1);
    graphic->skeleton()->SetSlotColor("disc", Color::FromHex(0x00FFFF));
    Image frame = Frame();
    EXPECT_PRED2(Near, frame.GetPixel(200, 500), 0x000000) << "red disc times cyan";
    EXPECT_PRED2(Near, frame.GetPixel(200 + 75, 500), 0x00FF00) << "the other slots keep their colour";
}
