/*
 * Takes the HUD through its main looks with rendering on: score, best score, level mode, settings
 * popup and loss flash. One long test drives the same menu from state to state, so each picture
 * depends on the steps before it. Pictures are written only when a folder is given; without one
 * the test still renders and checks one pixel of the score's plaque.
 */
#include <cstdlib>
#include <filesystem>

#include "GameplayMenuFixture.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"

using namespace Ombrix;
using namespace Ombrix::Engine;
using namespace Ombrix::UIManager;

namespace {
// Renders the HUD over a stand-in board; with ORCHARD_UI_SHOTS=<folder> the frames are written as PNGs.
class GameplayMenuPictureTest : public GameplayMenuTesting::GameplayMenuTest {
protected:
    // The inherited SetUp already runs a frame, so the switch has to be on before it.
    GameplayMenuPictureTest() { renderFrames = true; }

    void Backdrop() {
        auto* root = UI::RectTransform::Create("Backdrop");
        // Order -1 puts this canvas behind the HUD. Its images also have raycastTarget off, so
        // they never take a tap meant for a button.
        root->sceneObject()->AddComponent<UI::Canvas>()->SetSorting("Default", -1);
        root->sceneObject()->AddComponent<UI::CanvasScaler>();
        // Size is added to the span of the anchors. Hills spans the full width with 0 extra and is
        // 600 high, while Box, anchored to a single point, is exactly 900 by 1180.
        auto add = [](UI::RectTransform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 pos, Vector2 size, Color color, UI::ImageShape shape, float outline = 0.0f) {
            auto* rt = UI::RectTransform::Create(name, parent);
            rt->SetAnchors(anchorMin, anchorMax);
            rt->SetSizeDelta(size);
            rt->SetAnchoredPosition(pos);
            auto* image = rt->sceneObject()->AddComponent<UI::Image>();
            image->color = color;
            image->shape = shape;
            image->cornerRadius = 40.0f;
            image->outlineWidth = outline;
            image->outlineColor = Color::FromHex(0x6E4225);
            image->raycastTarget = false;
            return rt;
        };
        add(root, "Sky", {0, 0}, {1, 1}, {}, {}, Color::FromHex(0xCFEBD9), UI::ImageShape::Rect);
        add(root, "Hills", {0, 0}, {1, 0}, {0, 300}, {0, 600}, Color::FromHex(0xA9D79A),
            UI::ImageShape::Rect);
        add(root, "Box", {0.5f, 0}, {0.5f, 0}, {0, 820}, {900, 1180}, Color::FromHex(0xFFF1D6, 0.55f),
            UI::ImageShape::RoundedRect, 14.0f);
        // Each entry is a position measured from the bottom centre, a diameter and a colour.
        const struct {
            Vector2 at;
            float size;
            unsigned rgb;
        } fruits[] = {{{-300, 320}, 220, 0xEE3C48}, {{-80, 300}, 180, 0xF7A531},  {{130, 320}, 230, 0x7CB65A},
                      {{330, 300}, 170, 0x8E4FC9},  {{-200, 500}, 150, 0xF25C8A}, {{60, 520}, 200, 0xFFD34E}};
        for (const auto& f : fruits)
            add(root, "Fruit", {0.5f, 0}, {0.5f, 0}, f.at, {f.size, f.size}, Color::FromHex(f.rgb),
                UI::ImageShape::Circle, 8.0f);
        add(root, "DeadLine", {0.5f, 0}, {0.5f, 0}, {0, 1330}, {880, 8}, Color::FromHex(0xEE7F55, 0.6f),
            UI::ImageShape::Rect);
    }

    void Shot(const char* name) {
        const char* folder = std::getenv("ORCHARD_UI_SHOTS");
        // With the variable unset, no file is written and no expectation is made, so a normal run
        // needs no writable folder.
        if (!folder) return;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(RenderSystem::Get().SaveScreenshot((std::filesystem::path(folder) / name).string()));
    }
};

}  // namespace

TEST_F(GameplayMenuPictureTest, HudOverTheBoard) {
    Backdrop();
    score = 1280;
    best = 4650;
    PostScore();
    menu->UpdateNextFruit(5);
    Frames(40);
    Shot("gameplay_menu.png");
    // The score's plaque and the buttons are drawn: not the backdrop colour there.
    Color32 plaque = RenderSystem::Get().ReadScreenPixels().GetPixel(270, 45);
    // 0xCFEBD9 is the Sky colour from Backdrop; finding it here would mean that nothing was drawn
    // over the sky.
    EXPECT_NE(plaque, Color32::From(Color::FromHex(0xCFEBD9)));

    // The score now equals the best score, and the event makes the menu show that state.
    score = 4650;
    PostScore();
    Frames(20);
    Shot("gameplay_menu_best.png");

    // Level mode: the level label, the order bar, the customer's panel and the boosters.
    levelMode = true;
    // Both hooks are set before the level calls below, so that those find a level number and a
    // list of orders. TearDown clears them with the rest of the host.
    GameplayMenu::Host().currentLevelInModeLevel = [] { return 6; };
    GameplayMenu::Host().levelOrders = [] {
        return std::vector<std::pair<int, int>>{{2, 3}, {4, 2}, {6, 1}};
    };
    menu->ShowUIModeLevel();
    menu->bottomObj->sceneObject()->SetActive(true);
    menu->InitFruitTargetInLevel();
    menu->ShowCustomerNeedPanel();
    Frames(40);
    Shot("gameplay_menu_level.png");
    menu->HideCustomerNeedPanel();
    Frames(30);
    Shot("gameplay_menu_level_play.png");
    // ShowUIModeLevel is called again after the flag is cleared, and the bar is hidden by hand, so
    // the popup pictures do not show the level layout.
    levelMode = false;
    menu->ShowUIModeLevel();
    menu->bottomObj->sceneObject()->SetActive(false);

    menu->SettingClick();
    // Eight frames catch the popup while it is still opening; the thirty after that give it time
    // to come to rest for the second picture.
    Frames(8);
    Shot("setting_popup_opening.png");
    Frames(30);
    Shot("setting_popup.png");
    // The popup has to be closed, with frames to finish closing, or it would still be in the
    // picture of the flash.
    CanvasManager::Instance()->FindEnabling(eUIName::SettingPopup)->Pop();
    Frames(30);
    menu->EffectFlash();
    Frames(15);
    Shot("loss_flash.png");
}
