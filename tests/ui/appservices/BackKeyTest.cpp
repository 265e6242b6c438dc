#include "AppServicesSceneFixture.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "ui/appservices/QuitGamePopup.h"
#include "ui/home/HomeMenu.h"
#include "ui/settings/SettingPopup.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/UIArgs.h"

using namespace AppServicesTesting;
using GamePlayState = GameManager::GamePlayState;

namespace {
class BackKeyTest : public AppServicesScene {
protected:
    void SetUp() override {
        AppServicesScene::SetUp();
        Tune({});
        Start();
        // Home's loading sequence plays out.
        Engine::RunFrames(480);
    }
    bool Playing() const {
        return GameWatermelonManager::Instance()->IsGamePlayStatus(GamePlayState::playing);
    }
    void PlayEndless() {
        GameData::Instance()->SetShowTutorial(true);
        HomeMenu::Instance()->PlayClick(true);
        Engine::RunFrames(60);
    }
};
}  // namespace

// At home the key asks before quitting: "no" (or the key again) stays, "yes" ends the app.
TEST_F(BackKeyTest, AtHomeItAsksBeforeQuitting) {
    ASSERT_NE(Showing(eUIName::HomeMenu), nullptr);
    Back();
    auto* ask = Showing<QuitGamePopup>(eUIName::QuitGamePopup);
    ASSERT_NE(ask, nullptr);
    Back();
    EXPECT_EQ(Showing(eUIName::QuitGamePopup), nullptr);
    EXPECT_NE(Showing(eUIName::HomeMenu), nullptr);
    EXPECT_FALSE(Engine::QuitRequested());

    Back();
    ask = Showing<QuitGamePopup>(eUIName::QuitGamePopup);
    ASSERT_NE(ask, nullptr);
    Click(ask->yesBtn.Get());
    EXPECT_TRUE(Engine::QuitRequested());
}

// In a game the key pauses it with the settings screen; the key again closes the settings and play goes on.
TEST_F(BackKeyTest, InAGameItPausesAndThenResumes) {
    PlayEndless();
    ASSERT_TRUE(Playing());
    Back();
    EXPECT_NE(Showing(eUIName::SettingPopup), nullptr);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Time::timeScale, 0.0f);
    Back();
    EXPECT_EQ(Showing(eUIName::SettingPopup), nullptr);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Showing(eUIName::QuitGamePopup), nullptr);
}

// Each popup over home closes on the key, and the press stops there: home stays, nothing asks to quit.
TEST_F(BackKeyTest, EachPopupClosesAndThePressStopsThere) {
    struct Case {
        eUIName name;
        Ombrix::UIManager::UIArgs args;
    };
    const Case cases[] = {
        {eUIName::SettingPopup, {}},
        {eUIName::RankPop, {}},
        {eUIName::RatePopup, {}},
        {eUIName::ShopPopup, {}},
        {eUIName::SkinPopup, {}},
        {eUIName::NewModePopup, {}},
        {eUIName::ConfirmItemPopup, Ombrix::UIManager::MakeUIArgs(ItemResourceType::Fork)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ombrix::UIManager::eUINameToString(c.name));
        ASSERT_NE(Screens()->Push(c.name, c.args), nullptr);
        Engine::RunFrames(40);
        Back(60);
        EXPECT_EQ(Showing(c.name), nullptr);
        EXPECT_NE(Showing(eUIName::HomeMenu), nullptr);
        EXPECT_EQ(Showing(eUIName::QuitGamePopup), nullptr);
    }
}

// Two popups up: one press closes only the top one, the next the other; a panel opened over a popup's own
// close button takes the press first.
TEST_F(BackKeyTest, OnePressClosesOnlyTheTopPopup) {
    Screens()->Push(eUIName::SettingPopup);
    Engine::RunFrames(40);
    Screens()->Push(eUIName::ShopPopup);
    Engine::RunFrames(40);
    Back();
    EXPECT_EQ(Showing(eUIName::ShopPopup), nullptr);
    EXPECT_NE(Showing(eUIName::SettingPopup), nullptr);

    auto* settings = Showing<SettingPopup>(eUIName::SettingPopup);
    ASSERT_NE(settings, nullptr);
    settings->objConfirmPopup->SetActive(true);
    Engine::RunFrames(2);
    Back();
    EXPECT_FALSE(settings->objConfirmPopup->activeSelf());
    EXPECT_EQ(Showing(eUIName::SettingPopup), settings);
    Back();
    EXPECT_EQ(Showing(eUIName::SettingPopup), nullptr);
    EXPECT_EQ(Showing(eUIName::QuitGamePopup), nullptr);
}
