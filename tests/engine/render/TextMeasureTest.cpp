#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextStyle.h"

using namespace Ombrix::Engine;

namespace {
class TextMeasureTest : public RenderFixture {
protected:
    void Draw(const std::function<void(DrawContext&)>& draw) {
        int id = RenderSystem::Get().AddLayer(DrawSpace::Screen, "Default", 0, draw);
        RenderSystem::Get().DrawFrame();
        RenderSystem::Get().RemoveLayer(id);
    }
};
}  // namespace

// A text measured before it was ever drawn (which skips rendering where it can) has the size of the texture
// then drawn for it (which a later measure reads): one line and several, fitting the wrap width or not, in
// every alignment, at small and large sizes, in the scripts the languages use.
TEST_F(TextMeasureTest, MeasuredSizeIsTheDrawnSize) {
    const std::vector<std::string> texts = {
        "Orchard Tumble",
        "Loading...",
        "Chargement\xE2\x80\xA6",
        "\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB0",
        "Gr\xC3\xB6\xC3\x9F"
        "e",
        " lead",
        "trail ",
        "j",
        "  ",
        "12 345",
        "two\nlines",
        "one\r\nmore",
        "A longer sentence that has to wrap over several lines when narrow"};
    int compared = 0;
    Draw([&](DrawContext& dc) {
        for (const char* font : {TextStyle::kDefaultFont, TextStyle::kBoldFont})
            for (float size : {9.0f, 24.0f, 53.0f, 128.0f})
                for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right})
                    for (float wrap : {0.0f, 60.0f, 400.0f, 4000.0f})
                        for (const std::string& text : texts) {
                            SCOPED_TRACE(std::string(font) + " " + std::to_string(size) + " align " +
                                         std::to_string(int(align)) + " wrap " + std::to_string(wrap) + " '" +
                                         text + "'");
                            TextStyle style;
                            style.font = font;
                            style.size = size;
                            style.align = align;
                            style.wrapWidth = wrap;
                            const Vector2 measured = dc.MeasureText(style, text);
                            dc.DrawText(style, text, {270.0f, 480.0f});
                            const Vector2 drawn = dc.MeasureText(style, text);
                            EXPECT_EQ(measured.x, drawn.x);
                            EXPECT_EQ(measured.y, drawn.y);
                            compared += drawn.x > 0.0f;
                        }
    });
    EXPECT_GT(compared, 1000);
}
