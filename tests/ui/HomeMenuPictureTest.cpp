/*
 * Walks the home screen through loading, the continue offer, the title, the new mode popup and
 * both lesson steps with rendering on. The play button's colour is checked from the rendered
 * pixels; the other stops mainly give screenshots.
 */
#include <cstdlib>
#include <filesystem>

#include "HomeMenuFixture.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "ui/home/NewModePopup.h"

using namespace HomeMenuTesting;

namespace {
// Draws the home screen and its popups; with ORCHARD_UI_SHOTS=<folder> the frames are written as PNGs.
class HomeMenuPictureTest : public HomeMenuTest {
protected:
    // Set in the constructor because it runs before SetUp.
    HomeMenuPictureTest() { renderFrames = true; }

    void Shot(const char* name) {
        const char* folder = std::getenv("ORCHARD_UI_SHOTS");
        // Without the variable nothing is written, but the walk and its checks still run.
        if (!folder) return;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(RenderSystem::Get().SaveScreenshot((std::filesystem::path(folder) / name).string()));
    }
    Color32 PixelAt(Component* c) {
        Vector2 at = ScreenOf(c);
        return RenderSystem::Get().ReadScreenPixels().GetPixel(int(at.x), int(at.y));
    }
};
}  // namespace

TEST_F(HomeMenuPictureTest, TheTitleScreenAndItsPopups) {
    // The flag and the saved board must be in place before Open for the continue offer to appear.
    data->SetListScoreRank({2480});
    data->SetIsShowContinuePlayInHome(true);
    data->SetSavedFruitListModeLevel({GameData::FruitData{}});
    Open();
    Frames(30);
    Shot("home_loading.png");
    FinishLoading();
    Frames(30);
    Shot("home_continue.png");
    Tap(menu->btnNoContinue.Get());
    Frames(90);
    Shot("home.png");
    // The play button is drawn in its warm orange over the backdrop.
    Color32 play = PixelAt(menu->_playButton.Get());
    // Red over green over blue, with a wide gap from red to blue, makes orange without fixing
    // exact values.
    EXPECT_GT(play.r, play.g);
    EXPECT_GT(play.g, play.b);
    EXPECT_GT(int(play.r) - int(play.b), 100);

    auto* popup = CanvasManager::Instance()->Push<NewModePopup>(eUIName::NewModePopup);
    ASSERT_NE(popup, nullptr);
    Frames(40);
    Shot("new_mode_popup.png");
    popup->Pop();
    Frames(40);

    menu->PlayClick(true);
    Frames(50);
    Shot("home_lesson_drag.png");
    ASSERT_TRUE(RunUntil([&] { return menu->_currentTutInex == 1; }, 4.0f));
    Frames(40);
    Shot("home_lesson_release.png");
}
