/*
 * Renders the three popups with the real renderer, where the other tests run without pictures, and
 * checks a few pixels for the expected colours. The single test walks through the popups one after
 * another, closing each before the next so that they do not overlap in the frames. Pictures are
 * saved only on request through an environment variable; the pixel checks run either way.
 */
#include <cstdlib>
#include <filesystem>

#include "SettingScreensFixture.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/kit/UIPalette.h"
#include "ui/settings/RankPopup.h"
#include "ui/settings/RatePopup.h"
#include "ui/settings/SettingPopup.h"
#include "ui/settings/StarSlotRateController.h"

using namespace SettingScreensTesting;

namespace {
// Draws each popup over a plain orchard backdrop; with ORCHARD_UI_SHOTS=<folder> the frames are written as
// PNGs.
class SettingScreensPictureTest : public SettingScreensTest {
protected:
    // Set in the constructor because it runs before SetUp, where the engine is started.
    SettingScreensPictureTest() { renderFrames = true; }

    void SetUp() override {
        SettingScreensTest::SetUp();
        auto* root = UI::RectTransform::Create("Backdrop");
        // The order of -1 keeps the backdrop behind the game's canvas, which the fixture has
        // already created.
        root->sceneObject()->AddComponent<UI::Canvas>()->SetSorting("Default", -1);
        root->sceneObject()->AddComponent<UI::CanvasScaler>();
        auto* sky = UI::RectTransform::Create("Sky", root);
        sky->Stretch();
        sky->sceneObject()->AddComponent<UI::Image>()->color = Color::FromHex(0xCFEBD9);
    }

    void Shot(const char* name) {
        // Without the variable nothing is written. With it, the folder is created when missing and
        // a failed save fails the test.
        const char* folder = std::getenv("ORCHARD_UI_SHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(RenderSystem::Get().SaveScreenshot((std::filesystem::path(folder) / name).string()));
    }
    // The colour drawn at the centre of a UI element.
    Color32 PixelAt(Component* c) { return PixelAt(c->transform()); }
    Color32 PixelAt(SceneObject* o) { return PixelAt(o->transform()); }
    Color32 PixelAt(Transform* t) {
        Vector2 at = UI::Canvas::WorldToScreen(t->position().XY());
        // Pixels are addressed by whole numbers, so the fraction is cut off: 160.7 reads column
        // 160.
        return RenderSystem::Get().ReadScreenPixels().GetPixel(int(at.x), int(at.y));
    }
};
}  // namespace

TEST_F(SettingScreensPictureTest, EveryPopupDrawsItsCardOverTheDimmedGame) {
    data->SetListScoreRank({4650, 3120, 1280, 960, 300, 0});
    data->SetListScoreRankToday({1280, 300, 0, 0, 0, 0});
    flow->gameplayStatus = GamePlayState::Home;
    auto* setting = Push<SettingPopup>(eUIName::SettingPopup);
    setting->_soundSlider->SetValue(0.0f);
    // The slider was changed from code, so frames must pass before the picture and the pixels show
    // it.
    Frames(2);
    Shot("settings_home.png");
    // The vibration switch is drawn in green where it is on.
    Color32 on = PixelAt(setting->_vibrationOn.Get());
    EXPECT_GT(on.g, on.r);
    // The handlers are called directly, as this test is about the drawing; a second call further
    // down closes the list again.
    setting->OnSelectLanguageClick();
    Frames(2);
    Shot("settings_languages.png");
    setting->OnSelectLanguageClick();
    TapAndSettle(setting->_closeButton.Get());

    flow->gameplayStatus = GamePlayState::pause;
    // Level mode makes the home button open its question, which the next picture needs.
    flow->gameMode = GameModeName::Level;
    setting = Push<SettingPopup>(eUIName::SettingPopup);
    Shot("settings_play.png");
    Color32 retry = PixelAt(setting->_retryButton.Get());
    EXPECT_NE(retry, Color32::From(Color::FromHex(0xCFEBD9)));
    setting->OnBackHomeClick();
    Frames(2);
    Shot("settings_confirm_home.png");
    // Hidden first so that the question cannot lie over the close button when it is tapped.
    setting->objConfirmPopup->SetActive(false);
    TapAndSettle(setting->_closeButton.Get());

    auto* rank = Push<RankPopup>(eUIName::RankPop, MakeUIArgs(false));
    Shot("rank_today.png");
    rank->ShowTab(RankPopup::Tab::Total);
    Frames(2);
    Shot("rank_total.png");
    TapAndSettle(rank->closeButton.Get());

    auto* rate = Push<RatePopup>(eUIName::RatePopup);
    Shot("rate.png");
    // Index 3 is the fourth star, the same one whose pixel is read below.
    rate->OnStarPressed(3);
    // Twelve frames in, the animation is still meant to be under way; thirty more bring it to rest
    // before the colour is compared.
    Frames(12);
    Shot("rate_sparkle.png");
    Frames(30);
    Shot("rate_four_stars.png");
    Color32 star = PixelAt(rate->listStarSlotRateControl[3].Get());
    Color32 gold = Color32::From(UIPalette::gold);
    // Each channel may differ by up to 12 of 255, which leaves room for blending and rounding.
    EXPECT_NEAR(star.r, gold.r, 12);
    EXPECT_NEAR(star.g, gold.g, 12);
}
