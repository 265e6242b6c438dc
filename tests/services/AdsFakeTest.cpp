/*
 * Plays the placeholder ads that stand in on the development host and checks their titles, waits,
 * buttons and results. A full-screen ad goes through a cover of one second, then a placeholder
 * with a wait that depends on its kind, then a close or skip that reports true or false to the
 * callback. Game time stands still under the rewarded placeholder, so the tests advance by the
 * unscaled clock. The last fixture repeats the rewarded ad with rendering on, for pictures.
 */
#include <cstdlib>
#include <filesystem>

#include "AdsFixture.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/TimeManager.h"
#include "services/ads/AdsFake.h"

using namespace Ombrix::Engine;
using ServicesTest::AdsFixture;
using Location = Ombrix::Analytics::AnalyticID::LocationTracking;
using AdsType = Ombrix::Analytics::AnalyticID::AdsType;

namespace {

// The facade on a machine with no ad service: every ad is a placeholder.
class AdsFakeTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Set after the base SetUp, so these values are the ones in force when a test calls
        // StartAds.
        API::developmentHost = true;
        info.TimeLoading = 1.0f;
        info.LevelStartShowInter = 0;
        info.LevelStartShowBanner = 0;
    }
    // The callback captures the fixture, and all ads of a test append to the same list, so closed
    // also shows the order in which they reported.
    API::OnClosed Recorder() {
        return [this](bool shown) { closed.push_back(shown); };
    }
    // Unscaled, because a clock that follows the time scale would stand still while an ad holds it
    // at zero.
    void RunSeconds(float seconds) { Engine::RunFor(Time::unscaledTime + seconds); }
    // Asks again on each call and is null while no placeholder is up, so tests check it before
    // using it.
    AdsFake* Fake() const { return api->ShowingFullScreenFake(); }
    std::vector<bool> closed;
};

TEST_F(AdsFakeTest, ARewardedPlaceholderComesAfterTheCoverWaitsEightSecondsAndPaysWhenClosedAfterIt) {
    StartAds(1);
    SceneObject::Create("Time")->AddComponent<TimeManager>();
    Frames(1);
    api->ShowReward(Recorder(), Location::booster_popup);
    // The ad-break cover first, no placeholder yet.
    EXPECT_TRUE(api->adBreakObj->activeSelf());
    EXPECT_EQ(Fake(), nullptr);
    RunSeconds(1.05f);
    ASSERT_NE(Fake(), nullptr);
    EXPECT_FALSE(api->adBreakObj->activeSelf());
    EXPECT_EQ(Fake()->titleText->text, "Reward Ads");
    EXPECT_EQ(Fake()->timerText->text, "8");
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(Fake()->closeButton->sceneObject()->activeSelf());
    // The placeholder came up at about 1 s, so it is now some 7.55 s into its 8 s; the next 0.6 s
    // carry it past the end.
    RunSeconds(7.5f);
    EXPECT_FALSE(Fake()->WaitOver());
    RunSeconds(0.6f);
    ASSERT_TRUE(Fake()->WaitOver());
    EXPECT_TRUE(Fake()->closeButton->sceneObject()->activeSelf());
    EXPECT_EQ(Fake()->timerText->text, "SUCCESSFULLY");
    EXPECT_TRUE(closed.empty());
    // One press has to do everything checked below: remove the placeholder, report true, count the
    // reward and let game time run again.
    Fake()->closeButton->Press();
    EXPECT_EQ(Fake(), nullptr);
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_EQ(API::rewardedAdsWatched, 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Toasts().back(), "Success Reward");
}

TEST_F(AdsFakeTest, ARewardedPlaceholderSkippedBeforeItsWaitPaysNothing) {
    StartAds(1);
    api->ShowReward(Recorder(), Location::coin_ads_shop);
    // One second of cover and about three of the eight seconds of waiting, so the skip comes well
    // before the reward is due.
    RunSeconds(4.0f);
    ASSERT_NE(Fake(), nullptr);
    ASSERT_TRUE(Fake()->skipButton->sceneObject()->activeSelf());
    Fake()->skipButton->Press();
    EXPECT_EQ(Fake(), nullptr);
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_EQ(API::rewardedAdsWatched, 0);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST_F(AdsFakeTest, InterstitialAndAppOpenWaitSixAndThreeSecondsAndASecondAdWhileOneIsUpHearsFalse) {
    StartAds(1);
    api->ShowFull(Recorder(), Location::lose_popup);
    RunSeconds(1.05f);
    ASSERT_NE(Fake(), nullptr);
    EXPECT_EQ(Fake()->titleText->text, "Interstitial Ads");
    EXPECT_FALSE(Fake()->skipButton->sceneObject()->activeSelf());
    // The cap's clock starts at the placeholder.
    EXPECT_FALSE(manager->CanShowFull());
    // Asked for while the interstitial is up: this request gets false and the first placeholder
    // stays.
    api->ShowAdsFake(AdsType::app_open, Recorder());
    RunSeconds(1.05f);
    EXPECT_EQ(closed, std::vector<bool>{false});
    // The interstitial is now about 5.1 s old, short of its 6 s; one more second takes it to 6.1
    // s.
    RunSeconds(4.0f);
    EXPECT_FALSE(Fake()->WaitOver());
    RunSeconds(1.0f);
    EXPECT_TRUE(Fake()->WaitOver());
    // A press before the wait does nothing for an interstitial: the close button only comes after it.
    Fake()->Close();
    // The refused second ad reported before the first one closed, hence false ahead of true.
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));

    api->ShowAdsFake(AdsType::app_open, Recorder());
    RunSeconds(1.05f);
    ASSERT_NE(Fake(), nullptr);
    EXPECT_EQ(Fake()->titleText->text, "Appopen Ads");
    // About 2.55 s into the app-open wait of 3 s; the 0.6 s after that end it.
    RunSeconds(2.5f);
    EXPECT_FALSE(Fake()->WaitOver());
    RunSeconds(0.6f);
    EXPECT_TRUE(Fake()->WaitOver());
    Fake()->Close();
    EXPECT_EQ(closed, (std::vector<bool>{false, true, true}));
}

TEST_F(AdsFakeTest, TheBannerIsAPlaceholderStripThatHidesAgain) {
    StartAds(1);
    Frames(2);
    ASSERT_TRUE(api->bannerAdsFake);
    EXPECT_TRUE(api->bannerAdsFake->IsShowing());
    EXPECT_EQ(api->bannerAdsFake->titleText->text, "Banner Ads");
    EXPECT_TRUE(API::IsBannerShowing);
    // Unlike the rewarded placeholder, the banner leaves game time running.
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    api->HideBanner();
    EXPECT_FALSE(api->bannerAdsFake->IsShowing());
    EXPECT_FALSE(API::IsBannerShowing);
}

class AdsFakePictureTest : public AdsFakeTest {
protected:
    AdsFakePictureTest() { renderFrames = true; }
};

// With ORCHARD_UI_SHOTS=<folder> the rewarded placeholder is written as PNGs, counting and done.
TEST_F(AdsFakePictureTest, TheRewardedPlaceholderCountsDownThenOffersItsClose) {
    StartAds(1);
    api->ShowReward(Recorder(), Location::booster_popup);
    // Past the cover and about 1.1 s into the wait, so the first picture shows the countdown; 8 s
    // more take it beyond the end for the second.
    RunSeconds(2.1f);
    ASSERT_NE(Fake(), nullptr);
    auto shot = [](const char* name) {
        // With the variable unset nothing is written and the test still checks the wait. The
        // folder is created if needed, and a failed save fails the test.
        if (const char* folder = std::getenv("ORCHARD_UI_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(RenderSystem::Get().SaveScreenshot((std::filesystem::path(folder) / name).string()));
        }
    };
    shot("ads_fake_reward_counting.png");
    RunSeconds(8.0f);
    shot("ads_fake_reward_done.png");
    EXPECT_TRUE(Fake()->WaitOver());
}

}  // namespace
