/*
 * Checks the coins the win popup pays: the base reward once it has opened, and the same amount
 * again for an ad watched to its end. The fixture sets up a won level, the canvas and placeholder
 * ads, all before the popup is pushed. Open then runs frames until the base reward is in, and
 * Watch plays one ad through and closes it.
 */
#include "data/GameConfig.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "gameplay/BoardFixture.h"
#include "services/ads/API.h"
#include "services/ads/AdsFake.h"
#include "services/ads/MediationAdsManager.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/UIPrefabs.h"
#include "ui/win/WinPopup.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;

namespace {

// A won level of level mode, the win popup over it, and the desktop's placeholder ads.
class WinPopupTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Localization::Load();
        UIPrefabs::Register();
        UIPrefabs::CreateCanvas({eUIName::GamePlayMenu});
        // A static flag, so TearDown has to put it back for the tests that follow.
        API::developmentHost = true;
        SceneObject* ads = SceneObject::Create("API");
        api = ads->AddComponent<API>();
        ads->AddComponent<MediationAdsManager>();
        flow->SetMode(GameManager::GameModeName::Level);
        // Level 1 was won: its order pays 3 x 2 + 1 x 8 coins, times the tuned multiplier.
        SceneObject::Create("Config")->AddComponent<GameConfig>()->levelData.listLevelDataFruit = {
            {"1", {{3, 3}, {5, 1}}}, {"2", {{3, 1}}}};
        // The player has already moved on to level 2 while levelWon stays 1. Paying by the current
        // level would give 1 x 2 coins instead of 14.
        data->SetCurrentLevelInModeLevel(2);
        flow->levelWon = 1;
        // Starting from zero lets the tests compare the balance with the reward directly.
        data->SetCurrency(ItemResourceType::Coin, 0);
        Frames(2);
    }
    void TearDown() override {
        API::developmentHost = false;
        Ombrix::Engine::UI::EventSystem::Reset();
        BoardFixture::TearDown();
        PrefabRegistry::Clear();
        Localization::Clear();
    }
    WinPopup* Open() {
        auto* win = CanvasManager::Instance()->Push<WinPopup>(eUIName::WinPopup);
        Frames(180);  // every button in, the base reward paid
        return win;
    }
    // Presses the reward again and closes its placeholder after `seconds` of the wait (the close button
    // after the wait, the skip button before it).
    void Watch(WinPopup* win, float seconds) {
        win->RewardAgainClick();
        // At 60 frames a second, with two seconds added for the ad to come up: 2 seconds run 240
        // frames, 10 run 720.
        Frames(int(60 * (2.0f + seconds)));
        AdsFake* fake = api->ShowingFullScreenFake();
        // A fatal assertion only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_NE(fake, nullptr);
        if (fake->WaitOver()) {
            fake->closeButton->Press();
        } else {
            fake->skipButton->Press();
        }
        Frames(60);
    }
    API* api = nullptr;
};

TEST_F(WinPopupTest, TheRewardAgainPaysOnceMoreForAWatchedAdAndNothingForASkippedOne) {
    WinPopup* win = Open();
    ASSERT_NE(win, nullptr);
    const int32_t reward = win->coinRewardLevel;
    // The cast drops any fraction of a coin.
    ASSERT_EQ(reward, int32_t(14 * win->coinEarnEndLevel));
    EXPECT_EQ(data->Coin(), reward);
    UI::Button* again = win->rewardLevelButton.Get();
    ASSERT_TRUE(again->sceneObject()->activeSelf());
    EXPECT_TRUE(again->IsInteractable());
    EXPECT_EQ(win->textCoinRewardLevelX2->text, std::to_string(2 * reward));

    ASSERT_NO_FATAL_FAILURE(Watch(win, 2.0f));
    // A skipped ad pays nothing and leaves the offer up, so it can be tried again.
    EXPECT_EQ(data->Coin(), reward);
    EXPECT_TRUE(again->sceneObject()->activeSelf());

    ASSERT_NO_FATAL_FAILURE(Watch(win, 10.0f));
    EXPECT_EQ(data->Coin(), 2 * reward);
    EXPECT_FALSE(again->sceneObject()->activeSelf());
    win->RewardAgainClick();  // nothing more to earn
    // As many frames as the paid watch ran, enough for a second ad to have shown itself.
    Frames(60 * 12);
    EXPECT_EQ(api->ShowingFullScreenFake(), nullptr);
    EXPECT_EQ(data->Coin(), 2 * reward);
}

TEST_F(WinPopupTest, TheRewardAgainIsNotOfferedBelowTheTunedLeastReward) {
    // Changes a copy and stores it whole, before Open, so the popup meets the new limit from the
    // start.
    auto config = std::make_shared<VictoryConfig>(*tuning->GetVictoryConfig());
    config->MinCoinCanReward = 1'000'000;
    tuning->victoryConfig.store(config);
    WinPopup* win = Open();
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->rewardLevelButton->sceneObject()->activeSelf());
    // The limit only hides the offer; the base reward is still paid.
    EXPECT_EQ(data->Coin(), win->coinRewardLevel);
}

}  // namespace
