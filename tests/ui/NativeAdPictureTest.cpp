/*
 * Shows the development host's placeholder ads and checks that they are filled, marked as
 * placeholders and placed clear of other controls. SetUp prepares the ad settings, a player far
 * enough along for native ads, a camera, and then the ad components. One test compares canvas
 * boxes on the loss popup with a banner up, the other runs a full-screen ad past its loading time.
 */
#include <cstdlib>
#include <filesystem>

#include "LosePopupFixture.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/API.h"
#include "services/ads/AdsFake.h"
#include "services/ads/CanvasDetechBanner.h"
#include "services/ads/NativeAdsLoader.h"
#include "ui/ads/NativeAdsItem.h"

using namespace Ombrix::Engine;

namespace {

// The development host's ads over the loss popup; with ORCHARD_UI_SHOTS=<folder> the frames are written as
// PNGs.
class NativeAdPictureTest : public LosePopupFixture {
protected:
    NativeAdPictureTest() { renderFrames = true; }
    void SetUp() override {
        LosePopupFixture::SetUp();
        Localization::Load();
        // These settings are static and outlive a test, so they are reset here before new values
        // are given, and again in TearDown. The values are in place before the API component is
        // created.
        API::ResetToStart();
        API::developmentHost = true;
        API::adsConfigLoaded = true;
        // The saved level is set to the same number as the threshold, so native ads are due at the
        // very first level that allows them.
        API::levelStartShowNative = 2;
        data->SetLevelUnlocked(2);
        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>()->backgroundColor = Color::FromHex(0xBFE6F2);
        api = SceneObject::Create("API")->AddComponent<API>();
        SceneObject::Create("NativeAdsLoader")->AddComponent<NativeAdsLoader>();
        Frames(1);
    }
    void TearDown() override {
        API::ResetToStart();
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
    // Canvas-space bounds.
    struct Box {
        float left, bottom, right, top;
    };
    // Corner 0 is taken as the lower left and corner 2 as the upper right, which holds for panels
    // that are not rotated. The cast must succeed, so only transforms of UI objects may be passed.
    static Box Bounds(Transform* t) {
        Vector3 c[4];
        dynamic_cast<UI::RectTransform*>(t)->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // Both axes must cross. The comparisons are strict, so boxes that only touch do not overlap:
    // one ending at x = 100 and another starting at 100 give false.
    static bool Overlap(Box a, Box b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    }

    API* api = nullptr;
};

TEST_F(NativeAdPictureTest, TheLossPopupsNativePanelIsAMarkedPlaceholderClearOfTheButtonsAndTheBanner) {
    // The banner is up before the popup, so its strip can be measured against the panel in the
    // same layout.
    api->ShowBanner();
    LosePopup* popup = LoseAndShow(true);
    ASSERT_NE(popup, nullptr);
    At(LosePopup::kButtonDelayHighScore + LosePopup::kButtonPopTime + 0.1f);
    Shot("lose_popup_native_ad.png");
    auto items = popup->sceneObject()->GetComponentsInChildren<NativeAdsItem>();
    ASSERT_EQ(items.size(), 1u);
    NativeAdsItem* item = items[0];
    ASSERT_TRUE(item->Filled());
    EXPECT_EQ(item->adHeadline->text, NativeAdsItem::kPlaceholderHeadline);
    const Box panel = Bounds(item->transform());
    // The button's name goes into the message, since the loop would otherwise not tell which one
    // the panel covers.
    for (auto* button : popup->sceneObject()->GetComponentsInChildren<UI::Button>(true))
        EXPECT_FALSE(Overlap(panel, Bounds(button->transform()))) << button->sceneObject()->name;
    ASSERT_NE(api->bannerAdsFake.Get(), nullptr);
    const Box banner = Bounds(api->bannerAdsFake->transform()->Find("Strip"));
    EXPECT_FALSE(Overlap(panel, banner));
}

TEST_F(NativeAdPictureTest, TheAppOpenPlaceholderCountsDownItsThreeSeconds) {
    api->ShowAdsFake(Ombrix::Analytics::AnalyticID::AdsType::app_open, nullptr);
    // The ad appears only after its loading time, which runs on unscaled time. Looking 0.1 s later
    // finds the countdown still at its first number.
    Engine::RunFor(Time::unscaledTime + tuning->GetApiInfor()->TimeLoading + 0.1f);
    AdsFake* fake = api->ShowingFullScreenFake();
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->titleText->text, "Appopen Ads");
    EXPECT_EQ(fake->timerText->text, "3");
    Shot("app_open_placeholder.png");
}

}  // namespace
