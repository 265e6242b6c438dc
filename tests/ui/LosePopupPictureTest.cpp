/*
 * Draws the loss popup in endless mode and then in level mode, and samples pixels of the drawn
 * frame, so that a missing card or button fails the test even when no picture is written. Shot
 * draws the frame that PixelAt reads afterwards, so each pixel check follows a Shot. Both layouts
 * run in one test, the second popup being shown after the first was closed by its retry button.
 */
#include <cstdlib>
#include <filesystem>

#include "LosePopupFixture.h"
#include "engine/locale/Localization.h"
#include "engine/render/RenderSystem.h"

using namespace Ombrix::Engine;

namespace {
// The popup drawn over a stand-in board; with ORCHARD_UI_SHOTS=<folder> the frames are written as PNGs.
class LosePopupPictureTest : public LosePopupFixture {
protected:
    LosePopupPictureTest() { renderFrames = true; }
    void SetUp() override {
        LosePopupFixture::SetUp();
        Localization::Load();
    }
    void TearDown() override {
        Localization::Clear();
        LosePopupFixture::TearDown();
    }

    void Shot(const char* name) {
        RenderSystem::Get().DrawFrame();
        const char* folder = std::getenv("ORCHARD_UI_SHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(RenderSystem::Get().SaveScreenshot((std::filesystem::path(folder) / name).string()));
    }
    // The canvas point (reference units from the centre) on the screen.
    Color32 PixelAt(Vector2 reference) {
        // The reference width is 1080 and height follows the same scale. On a 540 pixel wide
        // screen the scale is 0.5, so x = -400 lands on pixel 270 - 200 = 70. Reference y grows
        // upward and pixel rows grow downward, hence the minus.
        Vector2 screen = UI::Canvas::ScreenSize();
        float scale = screen.x / 1080.0f;
        return RenderSystem::Get().ReadScreenPixels().GetPixel(int(screen.x * 0.5f + reference.x * scale),
                                                               int(screen.y * 0.5f - reference.y * scale));
    }
};
}  // namespace

TEST_F(LosePopupPictureTest, BothLayoutsDrawTheirCard) {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->backgroundColor = Color::FromHex(0xBFE6F2);
    LosePopup* popup = LoseAndShow(true);
    ASSERT_NE(popup, nullptr);
    At(LosePopup::kButtonDelayHighScore + LosePopup::kButtonPopTime + 0.1f);
    Shot("lose_popup_endless.png");
    // The card's cream face under the score's plate, and the green retry button.
    Color32 card = PixelAt({-400.0f, 60.0f});
    EXPECT_GT(card.r, 230);
    EXPECT_GT(card.g, 220);
    Color32 retry = PixelAt({110.0f, 60.0f - 640.0f + 190.0f - 70.0f});
    EXPECT_GT(retry.g, retry.r);
    Tap(popup->retryButton.Get());
    Frames(30);

    flow->gameMode = GameManager::GameModeName::Level;
    auto levels = std::make_shared<LevelDataRemote>();
    // Each pair is a kind and the amount wanted. Against the completed counts 2, 1 and 0 below,
    // the card shows one entry met (2 of 2), one begun (1 of 4) and one untouched (0 of 1).
    levels->listLevelDataFruit.push_back({"1", {{3, 2}, {5, 4}, {7, 1}}});
    tuning->levelDataRemote.store(levels);
    LosePopup::Host().completedFruits = [] { return std::vector<int>{2, 1, 0}; };
    popup = LoseAndShow(false);
    At(LosePopup::kButtonDelay + LosePopup::kButtonPopTime + 0.1f);
    Shot("lose_popup_level.png");
    EXPECT_GT(PixelAt({-400.0f, 60.0f}).r, 230);
}
