/*
 * Follows a toast from the ShowToast event to the item on screen. The tests post through the
 * dispatcher, and the manager made in SetUp answers within the same call, so its item list can be
 * checked straight away. Items that have hidden themselves stay in that list for reuse, which is
 * why its size and the number showing are checked separately. The last test draws real frames and
 * judges the toast by its pixels.
 */
#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/toast/ToastDisplayItemController.h"
#include "ui/toast/ToastMgr.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcher;
using Ombrix::EventPayload;

namespace {

class ToastTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Listeners are cleared before the manager exists; clearing them later would drop the
        // manager's own as well.
        EventDispatcher::ClearAllListener();
        Localization::Load();
        toasts = ToastMgr::Create();
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        EventDispatcher::ClearAllListener();
        Localization::Clear();
    }

    // Takes a pointer so that a test can also send an event with no payload at all.
    void Post(const EventPayload* payload) {
        EventDispatcher::PostEvent(EventID::ShowToast, nullptr, payload);
    }
    // The payload lives only until this call returns, so a listener has to copy what it needs.
    void Post(EventPayload payload) { Post(&payload); }

    int Showing() const {
        int n = 0;
        for (const auto& item : toasts->listToastDisplayItem)
            if (item && item->sceneObject()->activeInHierarchy()) ++n;
        return n;
    }
    std::string TextOf(size_t index) const { return toasts->listToastDisplayItem.at(index)->toastText->text; }

    ToastMgr* toasts = nullptr;
};

TEST_F(ToastTest, ATermIsShownInTheCurrentLanguageWithItsValue) {
    Post({std::string("Video Ads are unavailable at the moment")});
    ASSERT_EQ(toasts->listToastDisplayItem.size(), 1u);
    EXPECT_EQ(TextOf(0), "Video Ads are unavailable at the moment");
    // Half a second later the first toast is still up, so the second needs an item of its own.
    Frames(30);
    // The payload's second text takes the place of {VALUE}, which gives "Coins +25".
    Post({std::string("Coins +{VALUE}"), std::string("25")});
    ASSERT_EQ(toasts->listToastDisplayItem.size(), 2u);
    EXPECT_EQ(TextOf(1), "Coins +25");
    EXPECT_EQ(Showing(), 2);
}

TEST_F(ToastTest, AnEventWithoutTextsShowsNothing) {
    Post(nullptr);
    Post(EventPayload{});
    EXPECT_TRUE(toasts->listToastDisplayItem.empty());
}

TEST_F(ToastTest, ItemsHideThemselvesOnRealTimeAndAreReusedNeverDestroyed) {
    Time::timeScale = 0.0f;  // a paused game still shows its toasts
    Post({std::string("Success Reward")});
    Post({std::string("Out of orders for today")});
    EXPECT_EQ(Showing(), 2);
    auto* first = toasts->listToastDisplayItem[0].Get();
    auto* group = first->animator.Get();
    Engine::RunFor(Time::unscaledTime + 1.0f);
    // After one second the item has finished opening and is not yet closing.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    float total = ToastDisplayItemController::kOpenSeconds + ToastDisplayItemController::kHoldSeconds +
                  ToastDisplayItemController::kCloseSeconds;
    // A full run is added to the second already gone, so both items must be hidden by now.
    Engine::RunFor(Time::unscaledTime + total);
    Time::timeScale = 1.0f;
    EXPECT_EQ(Showing(), 0);
    Post({std::string("Success Reward")});
    // Still two items: the third toast took the first hidden one in the list and made none.
    ASSERT_EQ(toasts->listToastDisplayItem.size(), 2u);
    EXPECT_TRUE(first->sceneObject()->activeInHierarchy());
    EXPECT_EQ(TextOf(0), "Success Reward");
    // A reused item starts its animation again from hidden.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

class ToastPictureTest : public ToastTest {
protected:
    // Set in the constructor because googletest runs it before SetUp, where the engine is started.
    ToastPictureTest() { renderFrames = true; }
};

// With ORCHARD_UI_SHOTS=<folder> the frame is written as a PNG.
TEST_F(ToastPictureTest, ADarkPillWithWhiteTextNearTheBottom) {
    auto* back = UI::RectTransform::Create("Backdrop");
    // The lower sorting order puts the backdrop behind the toasts.
    back->sceneObject()->AddComponent<UI::Canvas>()->SetSorting("Default", -1);
    back->sceneObject()->AddComponent<UI::CanvasScaler>();
    auto* fill = UI::RectTransform::Create("Sky", back);
    // Anchors at opposite corners with no size difference stretch the picture over the whole
    // canvas.
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    fill->sceneObject()->AddComponent<UI::Image>()->color = Color::FromHex(0xCFEBD9);
    Post({std::string("Video Ads are unavailable at the moment")});
    // The pixel checks need the toast fully open and not yet fading out.
    Frames(40);
    if (const char* folder = std::getenv("ORCHARD_UI_SHOTS")) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(
            RenderSystem::Get().SaveScreenshot((std::filesystem::path(folder) / "toast.png").string()));
    }
    Image shot = RenderSystem::Get().ReadScreenPixels();
    // The toast's height counts from the bottom and pixel rows from the top, hence 1 - height: 0.2
    // would give row 800 of 1000.
    int x = shot.width() / 2, y = int(shot.height() * (1.0f - ToastMgr::kScreenHeight));
    // Left end of the pill (no text there): dark. Somewhere along its middle line: white text.
    Color32 pill = shot.GetPixel(x - int(shot.width() * 0.36f), y);
    // The three channels of pure white add up to 765, so a sum below 200 is clearly dark.
    EXPECT_LT(int(pill.r) + pill.g + pill.b, 200);
    bool white = false;
    // Where the letters fall depends on the font, so the middle two thirds of the row are searched
    // up to the first near-white pixel.
    for (int dx = -shot.width() / 3; dx < shot.width() / 3 && !white; ++dx) {
        Color32 c = shot.GetPixel(x + dx, y);
        white = c.r > 220 && c.g > 220 && c.b > 220;
    }
    EXPECT_TRUE(white);
    // The middle of the screen must still show the plain backdrop colour, so the toast covers only
    // its own strip.
    Color32 above = shot.GetPixel(x, int(shot.height() * 0.5f));
    EXPECT_EQ(above, Color32::From(Color::FromHex(0xCFEBD9)));
}

}  // namespace
