// The win screen's row of the studio's games and the full-screen promotion, on the game's canvas, with
// pictures served from a loopback server. With ORCHARD_UI_SHOTS=<folder> the frames are written as PNGs.
#include <cstdlib>
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "services/promo/PromoFixture.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/promo/MoreGameFullManager.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/UIPrefabs.h"
#include "ui/win/MoregameScrollController.h"
#include "ui/win/MoregameScrollSlotController.h"

using namespace Ombrix::Engine;
using Strings = std::vector<std::string>;

namespace {

// Adds the game's canvas and the real full-screen promotion to the promotion fixture. A test gives
// the manager a list of games, loads it and lets it settle, then looks at the row or at the
// promotion the manager opened.
class MoregamePromoTest : public PromoTest::PromoFixture {
protected:
    MoregamePromoTest() { renderFrames = true; }
    void SetUp() override {
        PromoFixture::SetUp();
        UI::EventSystem::Reset();
        UIPrefabs::CreateCanvas({});
        Frames(1);
        // The manager calls this hook with the parent it has chosen. It builds the real promotion
        // there and keeps the pointer, which is how a test reaches a view it did not create
        // itself.
        MoregameManager::MoregameFullPrefab = [this](SceneObject& parent) -> MoregameFullView* {
            full = MoreGameFullManager::Create(parent);
            return full;
        };
    }
    void TearDown() override {
        PromoFixture::TearDown();
        PrefabRegistry::Clear();
        UI::EventSystem::Reset();
    }

    // The frame is drawn even when no folder is set, so drawing the screen is exercised on each
    // run; only the writing depends on the variable.
    void Shot(const char* name) {
        RenderSystem::Get().DrawFrame();
        const char* shots = std::getenv("ORCHARD_UI_SHOTS");
        if (!shots) return;
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(RenderSystem::Get().SaveScreenshot((std::filesystem::path(shots) / name).string()));
    }
    // The row is built on the popup layer of the game's own canvas stack, so it gets the same
    // scaling as the real screens.
    UI::RectTransform* Layer() {
        auto* layer =
            Ombrix::UIManager::CanvasManager::Instance()->Container(Ombrix::UIManager::eUIType::Popup);
        return dynamic_cast<UI::RectTransform*>(layer->transform());
    }
    // Null until the manager opens a promotion, which is what the tests check first. The scene
    // owns the object, so the pointer must not be used after the promotion has closed.
    MoreGameFullManager* full = nullptr;
    // Games with icons in three colours, the middle one without an icon.
    std::vector<MoregameInfor> ServeRow() {
        std::vector<MoregameInfor> games = {Game("apple"), Game("berry", false), Game("cherry"),
                                            Game("date")};
        // Colours go with the games by index. The empty second one belongs to the game without an
        // icon, which the loop skips, so nothing is served for it.
        const Color32 colours[] = {{220, 60, 50, 255}, {}, {240, 180, 40, 255}, {90, 160, 70, 255}};
        for (size_t i = 0; i < games.size(); ++i)
            if (!games[i].IconLink.empty())
                server.Serve("/" + games[i].GameName + "-icon.png",
                             {TestSupport::ImageServer::Png(128, 128, colours[i])});
        // One game alone gets a tracking link. The others fall back to the store link made from
        // the prefix and their package name, so one row covers both kinds of link.
        games[2].attributionLink = "https://track.example/cherry";
        return games;
    }
};

TEST_F(MoregamePromoTest, TheRowShowsTheGamesWhoseIconsArrivedAndATapOpensTheirLink) {
    SetList(ServeRow());
    MoregameManager* manager = MakeManager();
    manager->LoadMoregame();
    Settle(manager);
    // Four games are listed, but the one without an icon never counts as loaded.
    ASSERT_EQ(manager->MoregameLoaded.size(), 3u);

    auto* screen = Layer();
    UIFactory::Shape(UIFactory::Fill("Backdrop", screen), UI::ImageShape::Rect, UIPalette::cream);
    MoregameScrollController* row =
        MoregameScrollController::Build(screen, {0.5f, 0.0f}, {0.0f, 150.0f}, {900.0f, 200.0f});
    Frames(2);
    // Without the tuning's permission the row stays empty.
    EXPECT_TRUE(row->listMoregameScrollSlotControl.empty());
    // Called by hand, Init fills the row that stayed empty when it was built.
    row->Init();
    Frames(2);
    ASSERT_EQ(row->listMoregameScrollSlotControl.size(), 3u);
    // The row points at the manager's list and does not copy it, so the list has to stay alive as
    // long as the row uses it.
    EXPECT_EQ(row->moregameInfos, &manager->_moregameCanUse);
    Strings shown;
    for (auto& slot : row->listMoregameScrollSlotControl) {
        shown.push_back(slot->info.GameName);
        EXPECT_TRUE(slot->iconImage->sprite);
    }
    // One impression is logged for each slot, in the order of the row; an icon left out must not
    // be reported as seen.
    EXPECT_EQ(EventsNamed("Moregame_Icon_Impr"), shown);
    // Three icons fill less than the row: they stand in its middle.
    auto span = [](Component* c) {
        Vector3 corners[4];
        dynamic_cast<UI::RectTransform*>(c->transform())->GetWorldCorners(corners);
        float lo = corners[0].x, hi = corners[0].x;
        for (const Vector3& p : corners) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        return std::pair{lo, hi};
    };
    auto [viewLeft, viewRight] = span(row);
    float left = span(row->listMoregameScrollSlotControl.front().Get()).first;
    float right = span(row->listMoregameScrollSlotControl.back().Get()).second;
    // Equal margins mean the icons are centred. In a view from 0 to 900, icons from 150 to 750
    // leave 150 on either side; one unit of difference is allowed for rounding.
    EXPECT_NEAR(left - viewLeft, viewRight - right, 1.0f);
    Shot("moregame_row.png");

    for (auto& slot : row->listMoregameScrollSlotControl) slot->slotButton->onClick.Invoke();
    EXPECT_EQ(EventsNamed("Moregame_Icon_Click"), shown);
    // The links are only logged here and not opened, so the log shows which one a tap chose: the
    // tracking link where there is one, otherwise the store link.
    EXPECT_TRUE(Logged("not opening https://track.example/cherry"));
    EXPECT_TRUE(Logged("not opening " + std::string(MoregameManager::kStoreLinkPrefix) + "com.test.apple"));
}

TEST_F(MoregamePromoTest, AnIconArrivingAfterTheRowWasBuiltIsLeftOut) {
    auto games = ServeRow();
    SetList(games);
    MoregameManager* manager = MakeManager();
    manager->LoadMoregame();
    MoregameScrollController* row =
        MoregameScrollController::Build(Layer(), {0.5f, 0.0f}, {0.0f, 150.0f}, {900.0f, 200.0f});
    Frames(1);
    // How many icons have arrived after a single frame depends on the server's timing, so the
    // number is read here and not written into the test.
    const size_t before = manager->MoregameLoaded.size();
    row->Init();
    const size_t slots = row->listMoregameScrollSlotControl.size();
    EXPECT_EQ(slots, before);
    // The remaining icons arrive now and the manager's count reaches three, while the row keeps
    // the slots it had when Init ran.
    Settle(manager);
    EXPECT_EQ(manager->MoregameLoaded.size(), 3u);
    EXPECT_EQ(row->listMoregameScrollSlotControl.size(), slots);
}

// A later launch: the featured game's portrait picture arrives and the promotion covers the screen, its
// close button appearing after three seconds of game time.
TEST_F(MoregamePromoTest, TheFullPromotionShowsItsPictureAndClosesAfterItsDelay) {
    NotTheFirstLaunch();
    MoregameInfor game = Game("apple", false);
    game.Feature = true;
    game.Portrait = true;
    // Both links are set but only the tall picture is served. If the portrait game asked for the
    // wide one, no picture would arrive and no promotion would open.
    game.FullLink = server.Url("/wide.png");
    game.FullPortraitLink = server.Url("/tall.png");
    game.attributionLink = "https://track.example/apple";
    server.Serve("/tall.png", {TestSupport::ImageServer::Png(540, 960, {70, 140, 220, 255})});
    SetList({game});
    MoregameManager* manager = MakeManager();
    manager->LoadMoregame();
    Settle(manager);
    ASSERT_TRUE(manager->FullMoregameShowed);
    ASSERT_NE(full, nullptr);
    // On a canvas of its own under the manager, so that it outlives a scene change.
    EXPECT_EQ(full->sceneObject()->parent(), manager->sceneObject());
    EXPECT_NE(full->sceneObject()->GetComponent<UI::Canvas>(), nullptr);
    EXPECT_TRUE(full->portraitContent->activeSelf());
    EXPECT_FALSE(full->landscapeContent->activeSelf());
    // The height of the served tall picture, which shows that the right image reached the layout.
    EXPECT_EQ(full->ImgPortrait->sprite.height(), 960);
    EXPECT_FALSE(full->closeBtn->activeSelf());
    // RunFor takes a moment and not a length, hence the current time is added. The button is
    // looked for half a second before the delay ends, and then, one second later, half a second
    // after it.
    Engine::RunFor(Time::time + MoreGameFullManager::kCloseDelaySeconds - 0.5f);
    EXPECT_FALSE(full->closeBtn->activeSelf());
    Engine::RunFor(Time::time + 1.0f);
    EXPECT_TRUE(full->closeBtn->activeSelf());
    Shot("moregame_full_portrait.png");

    full->ButtonDownloadClick();
    EXPECT_TRUE(Logged("not opening https://track.example/apple"));
    EXPECT_EQ(EventsNamed("Moregame_Click"), Strings{"apple"});
    EXPECT_EQ(EventsNamed("Moregame_Impression"), Strings{"apple"});

    std::vector<bool> closed;
    // Collecting the values in a list shows both that the callback got true and that it was called
    // once.
    full->moreGameCallBack = [&closed](bool value) { closed.push_back(value); };
    full->closeBtn->GetComponent<UI::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(closed, std::vector<bool>{true});
    // Closing takes the promotion's whole canvas away from the manager, not just its picture.
    EXPECT_EQ(manager->sceneObject()->childCount(), 0u);
}

TEST_F(MoregamePromoTest, ALandscapeGameUsesTheLandscapeLayout) {
    NotTheFirstLaunch();
    // Portrait is not set and there is no portrait link, so the wide picture is the only one that
    // can fill the promotion.
    MoregameInfor game = Game("berry", false);
    game.Feature = true;
    game.FullLink = server.Url("/wide.png");
    server.Serve("/wide.png", {TestSupport::ImageServer::Png(960, 540, {230, 120, 60, 255})});
    SetList({game});
    MoregameManager* manager = MakeManager();
    manager->LoadMoregame();
    Settle(manager);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->landscapeContent->activeSelf());
    EXPECT_FALSE(full->portraitContent->activeSelf());
    // Runs just past the delay, so the close button is in the written picture too.
    Engine::RunFor(Time::time + MoreGameFullManager::kCloseDelaySeconds + 0.2f);
    Shot("moregame_full_landscape.png");
}

}  // namespace
