/*
 * Drives the ads facade and its mediation manager through start-up, level rules, interstitials,
 * rewarded videos, banners, the loading cover and revenue reports. After StartAds a test either
 * asks the facade for an ad or calls the manager's handlers directly, as if the mediation had
 * reported. Results are read from the recorded bus events, the analytics and attribution lists,
 * and the static state of API and AdMediation. Tests that change Time::timeScale set it back to 1
 * before they end, because it is global.
 */
#include <cstdlib>
#include <filesystem>

#include "AdsFixture.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "gameplay/flow/GameManager.h"
#include "services/analytics/AttributionAnalytics.h"

using namespace Ombrix::Engine;
using ServicesTest::AdsFixture;
using Location = Ombrix::Analytics::AnalyticID::LocationTracking;
using Strings = std::vector<std::string>;

namespace {

class AdsTest : public AdsFixture {
protected:
    // Every call of a completion callback.
    API::OnClosed Recorder() {
        return [this](bool shown) { closed.push_back(shown); };
    }
    // One entry per call, so comparing the whole list checks both the answer and that it came just
    // once.
    std::vector<bool> closed;
};

TEST_F(AdsTest, StartUpWaitsForDataAndTuningThenCopiesTheThresholdsInitialisesOnceAndShowsTheBanner) {
    // Level 2 meets the banner limit of 2 but is below the interstitial limit of 3.
    StartAds(2);
    EXPECT_TRUE(API::apiStarted);
    EXPECT_TRUE(API::isFirstOpenTime);
    EXPECT_TRUE(data->FirstOpen());
    ASSERT_TRUE(API::adsConfigLoaded);
    EXPECT_EQ(API::levelStartShowInter, 3);
    EXPECT_EQ(API::levelStartShowInterModeLevel, 5);
    EXPECT_EQ(API::levelStartShowBanner, 2);
    EXPECT_EQ(API::levelStartShowNative, 4);
    EXPECT_TRUE(api->finishSetData);
    EXPECT_TRUE(manager->adsInitializationCompleted);
    EXPECT_TRUE(AdMediation::IsInitialized());
    // The splash banner at the tuned position.
    EXPECT_TRUE(API::IsBannerShowing);
    EXPECT_EQ(BannerPosts(), std::vector<bool>{true});
    EXPECT_TRUE(AdMediation::CurrentBanner().displayed);
    EXPECT_EQ(AdMediation::CurrentBanner().side, AdMediation::BannerSide::Top);
    EXPECT_EQ(manager->mBannerPlaceID, int(Location::splash));
    // An interstitial is requested although level 2 is too low to show one: the level rule holds
    // back showing, not loading. No place has asked for it yet, hence "none".
    EXPECT_EQ(AdsReports(), Strings{"interstitial/request/none"});
    // A second InitAds must leave the request count as it is, or the start-up would load twice.
    int requests = AdMediation::InterstitialRequests();
    api->InitAds();
    EXPECT_EQ(AdMediation::InterstitialRequests(), requests);
}

TEST_F(AdsTest, WithConsentAskedForTheAdsStartOnlyOnceItIsGiven) {
    // Set before StartAds, which copies `info` into the live record.
    info.UseGDPR = true;
    StartAds(2);
    // The limits are copied without waiting for consent; only the initialisation and the banner
    // are held back.
    EXPECT_TRUE(API::adsConfigLoaded);
    EXPECT_FALSE(api->finishSetData);
    EXPECT_FALSE(AdMediation::IsInitialized());
    EXPECT_FALSE(API::IsBannerShowing);
    data->SetGDPRShowed(true);
    // Nobody calls the facade here: the start-up notices the stored consent by itself within these
    // frames.
    Frames(2);
    EXPECT_TRUE(api->finishSetData);
    EXPECT_TRUE(AdMediation::IsInitialized());
    EXPECT_EQ(manager->mBannerPosition, BannerPosition::Top);
    EXPECT_TRUE(API::IsBannerShowing);
}

TEST_F(AdsTest, AMissingAppKeyIsLoggedAndNoAdIsEverShown) {
    StartAds(5);
    // StartAds has already initialised the mediation, so that is undone first; otherwise the last
    // check would see the earlier start.
    AdMediation::Reset();
    // This manager sits on no scene object, so the direct Init call below is what starts it.
    MediationAdsManager bare;
    auto settings = API::GetOmbrixSettings();
    std::string key = settings->mediationAppKey;
    settings->mediationAppKey.clear();
    bare.Init();
    // The key is put back straight after Init, before any check, so that later users of the
    // settings find it again.
    settings->mediationAppKey = key;
    EXPECT_TRUE(Logged("Ombrix Settings is Error"));
    EXPECT_FALSE(bare.adsInitializationCompleted);
    EXPECT_FALSE(AdMediation::IsInitialized());
}

// One player state and the three answers expected for it. The two levels are separate because the
// modes count their progress separately.
struct EligibilityCase {
    const char* label;
    std::optional<GameManager::GameModeName> mode;  // none: no game controller
    int levelUnlocked;
    int levelUnlockedInModeLevel;
    bool inter, banner, native;
};

// The limits are 3 for interstitials, 5 for interstitials in level mode, 2 for banners and 4 for
// native ads. Only the interstitial rule changes with the mode: with levels 1 and 5 in level mode
// the interstitial passes (5 reaches 5), while banner and native still compare the general level 1
// and fail.
TEST_F(AdsTest, EligibilityFollowsTheLevelThresholdsOfTheMode) {
    using M = GameManager::GameModeName;
    std::vector<EligibilityCase> cases = {
        {"endless, one below the interstitial threshold", M::Endless, 2, 9, false, true, false},
        {"endless, at every threshold", M::Endless, 4, 1, true, true, true},
        {"level mode reads its own level", M::Level, 9, 4, false, true, true},
        {"level mode at its threshold", M::Level, 1, 5, true, false, false},
        {"no game controller: no level rule for interstitials", std::nullopt, 1, 1, true, false, false},
    };
    StartAds(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameManager* flow = nullptr;
        if (c.mode) {
            flow = SceneObject::Create("Flow")->AddComponent<GameManager>();
            flow->gameMode = *c.mode;
        }
        data->SetLevelUnlocked(c.levelUnlocked);
        data->SetLevelUnlockedInModeLevel(c.levelUnlockedInModeLevel);
        EXPECT_EQ(api->CanShowInter(), c.inter);
        EXPECT_EQ(api->CanShowBanner(), c.banner);
        EXPECT_EQ(api->CanShowNative(), c.native);
        // Destroyed at once, so that the next case does not find this controller; the last case
        // relies on there being none.
        if (flow) SceneObject::DestroyImmediate(flow->sceneObject());
    }
    // The last case left interstitials allowed, so the first check shows that the missing
    // configuration overrides the level rules.
    API::adsConfigLoaded = false;
    EXPECT_FALSE(api->CanShowInter());
    EXPECT_FALSE(api->CanShowBanner());
    EXPECT_FALSE(api->CanShowNative());
}

TEST_F(AdsTest, AnInterstitialBelowTheThresholdClosesAtOnceWithoutAskingTheManager) {
    StartAds(2);
    // The controller matters: without one there is no level rule for interstitials, and the
    // request would go on to the manager.
    SceneObject::Create("Flow")->AddComponent<GameManager>()->gameMode = GameManager::GameModeName::Endless;
    auto before = AdsReports();
    api->ShowFull(Recorder(), Location::lose_popup);
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_EQ(AdsReports(), before);
    // The manager's cap check sets this flag, so false shows that the check was not reached and
    // the first free pass is not used up.
    EXPECT_FALSE(manager->startAds);
}

TEST_F(AdsTest, WithNoInterstitialReadyTheCallerHearsFalseAndTheStatesAreReported) {
    StartAds(3);
    api->ShowFull(Recorder(), Location::lose_popup, API::Tracking{{{"mode", "Endless"}}});
    EXPECT_EQ(closed, std::vector<bool>{false});
    // The first entry comes from the start-up. The failed show adds its own request to show, then
    // a new load request that carries the caller's place instead of "none".
    EXPECT_EQ(AdsReports(), (Strings{"interstitial/request/none", "interstitial/show_request/lose_popup",
                                     "interstitial/request/lose_popup"}));
    // The caller's extra parameters are still attached to the last report, the one for the new
    // load.
    EXPECT_EQ(Last(Analytics(), "ads").Param("mode"), "Endless");
    EXPECT_EQ(Names(Attribution()), Strings{"Inter_Failed"});
}

TEST_F(AdsTest, TheFirstCapCheckOfARunPassesAndLaterOnesWaitForTheInterval) {
    StartAds(3);
    manager->ResetTimeShowInterstitial();
    EXPECT_TRUE(manager->CanShowFull());
    EXPECT_TRUE(manager->startAds);
    // The first check has used up the free pass, so a second one at the same moment is refused.
    EXPECT_FALSE(manager->CanShowFull());
    // The interval is 30 s: refused at 29.9 s, allowed at 30.1 s. The refused checks in between do
    // not restart the wait.
    Engine::RunFor(Time::time + 29.9f);
    EXPECT_FALSE(manager->CanShowFull());
    Engine::RunFor(Time::time + 0.2f);
    EXPECT_TRUE(manager->CanShowFull());
}

TEST_F(AdsTest, WithNoRewardedVideoReadyTheToastShowsAndTheCallerHearsFalse) {
    // Level 1 is below every limit, yet the request to show is reported, so rewarded videos are
    // not held back by level.
    StartAds(1);
    api->ShowReward(Recorder(), Location::booster_popup);
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_EQ(Toasts(), Strings{"Video Ads are unavailable at the moment"});
    EXPECT_EQ(AdsReports().back(), "rewarded/show_request/booster_popup");
    EXPECT_FALSE(api->IsRewardLoaded());
}

TEST_F(AdsTest, ARewardNoticeArrivingJustAfterTheCloseStillCounts) {
    StartAds(1);
    Time::timeScale = 0.5f;
    // The place, flag and callback are filled in by hand, since no show call comes before the
    // handlers here.
    manager->mRewardPlaceID = Location::x2_reward_victory;
    manager->mHaveRewarded = false;
    manager->mRewardedAdCallback = Recorder();
    manager->OnRewardedImpression();
    EXPECT_FLOAT_EQ(manager->currentTimescale, 0.5f);
    // Changes the scale while the ad is up. The close must bring back the 0.5 saved at the
    // impression, not keep the value it finds.
    Time::timeScale = 0.0f;
    manager->OnRewardedClosed();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    // The close does not answer the caller at once. The notice comes 0.3 s later and still finds
    // the answer open; by 0.6 s the caller has heard true, once. Answering directly in the close
    // handler would have given false.
    Engine::RunFor(Time::unscaledTime + 0.3f);
    manager->OnRewardedRewarded();
    EXPECT_TRUE(closed.empty());
    Engine::RunFor(Time::unscaledTime + 0.3f);
    Time::timeScale = 1.0f;
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_EQ(Names(Attribution()), (Strings{"Reward_Impression", "Ads_Impression",
                                             Ombrix::Analytics::AttributionAnalytics::Ads_Impression,
                                             Ombrix::Analytics::AttributionAnalytics::Reward_Impression}));
    // Only the last three reports are compared, because the start-up has put its own before them.
    // The size check keeps the iterator arithmetic in range.
    auto reports = AdsReports();
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(Strings(reports.end() - 3, reports.end()),
              (Strings{"rewarded/show_success/x2_reward_victory", "rewarded/close/x2_reward_victory",
                       "rewarded/completed/x2_reward_victory"}));
    // The impression also goes to the attribution list above; analytics must receive this name
    // just once.
    Strings names = Names(Analytics());
    EXPECT_EQ(std::count(names.begin(), names.end(), "Ads_Impression"), 1);
}

TEST_F(AdsTest, AnEarnedRewardUpdatesTheDataAndShowsTheSuccessToastAFailedOneDoesNot) {
    StartAds(1);
    // Drops what the start-up posted, so the counts below cover the callback alone.
    posted.clear();
    api->CallbackRewardVideo(false);
    EXPECT_TRUE(posted.empty());
    api->CallbackRewardVideo(true);
    // The data update is posted before the toast.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].id, EventID::UpdateData);
    EXPECT_EQ(Toasts(), Strings{"Success Reward"});
}

TEST_F(AdsTest, AShownAndClosedInterstitialMutesKeepsTheTimeScaleAndNamesItsPlaceForTheReturn) {
    StartAds(3);
    // As in the reward test, the place and callback are set by hand before the handlers are
    // called.
    manager->mInterPlaceID = Location::win_next_level;
    manager->mInterstitialAdCallback = Recorder();
    tracking->ShowAdsEvent(2);
    Time::timeScale = 0.7f;
    manager->OnInterstitialImpression();
    // The impression stamps the time of the last interstitial.
    EXPECT_FLOAT_EQ(manager->_lastTimeShowInterstitial, Time::time);
    // The scale changes while the ad is open; closing must restore the 0.7 that was current at the
    // impression.
    Time::timeScale = 0.0f;
    manager->OnInterstitialClicked();
    manager->OnInterstitialClosed();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.7f);
    Time::timeScale = 1.0f;
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_EQ(tracking->ReturnScreen(), "inter");
    EXPECT_EQ(Names(Attribution()), (Strings{"Inter_Impression", "Ads_Impression",
                                             Ombrix::Analytics::AttributionAnalytics::Ads_Impression,
                                             Ombrix::Analytics::AttributionAnalytics::Inter_Impression,
                                             "Inter_Click", "Ads_Click"}));
}

TEST_F(AdsTest, LoadFailuresRetryAfterTwoFourThenEightSeconds) {
    // The delay doubles with the attempt number and stops growing at the third: 1 gives 2 s, 2
    // gives 4 s, 3 gives 8 s, and 9 still gives 8 s.
    EXPECT_EQ(
        (std::vector<float>{AdsManager::RetryDelay(1), AdsManager::RetryDelay(2), AdsManager::RetryDelay(3),
                            AdsManager::RetryDelay(4), AdsManager::RetryDelay(9)}),
        (std::vector<float>{2, 4, 8, 8, 8}));
    StartAds(3);
    int requests = AdMediation::InterstitialRequests();
    manager->OnInterstitialLoadFailed();
    EXPECT_EQ(manager->retryAttempt, 1);
    // The first retry is due after 2 s, so there is no new request at 1.9 s and exactly one at 2.1
    // s.
    Engine::RunFor(Time::unscaledTime + 1.9f);
    EXPECT_EQ(AdMediation::InterstitialRequests(), requests);
    Engine::RunFor(Time::unscaledTime + 0.2f);
    EXPECT_EQ(AdMediation::InterstitialRequests(), requests + 1);
    EXPECT_EQ(AdsReports().back(), "interstitial/request/none");
    // A successful load clears the count, so the next failure would start again at 2 s.
    manager->OnInterstitialLoaded();
    EXPECT_EQ(manager->retryAttempt, 0);
}

// A tuned number, the position the facade makes of it, and the side where the mediation then puts
// the banner.
struct BannerCase {
    int tuned;
    BannerPosition remote;
    AdMediation::BannerSide side;
};

TEST_F(AdsTest, BannerPositionsComeFromTuningAndOnlyTopGoesToTheTop) {
    StartAds(1);  // below the banner level: no banner yet
    EXPECT_FALSE(API::IsBannerShowing);
    EXPECT_TRUE(BannerPosts().empty());
    // Level 2 reaches the banner limit, so the shows in the loop are allowed.
    data->SetLevelUnlocked(2);
    // TopRight still ends up at the bottom, as only Top maps to the top side. The value -1 names
    // no position and falls back to Bottom.
    std::vector<BannerCase> cases = {
        {0, BannerPosition::Top, AdMediation::BannerSide::Top},
        {3, BannerPosition::TopRight, AdMediation::BannerSide::Bottom},
        {6, BannerPosition::Center, AdMediation::BannerSide::Bottom},
        {7, BannerPosition::Bottom, AdMediation::BannerSide::Bottom},
        {-1, BannerPosition::Bottom, AdMediation::BannerSide::Bottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tuned);
        // Written into the facade's live record: the position is read again at each call, so no
        // restart is needed.
        api->apiInfo->BannerPosition = c.tuned;
        EXPECT_EQ(api->GetBannerPositionRemote(), c.remote);
        api->ShowBanner(api->GetBannerPositionRemote(), int(Location::gameplay));
        EXPECT_TRUE(AdMediation::CurrentBanner().displayed);
        EXPECT_EQ(AdMediation::CurrentBanner().side, c.side);
        api->HideBanner();
    }
    EXPECT_FALSE(API::IsBannerShowing);
    EXPECT_FALSE(AdMediation::CurrentBanner().displayed);
    // Each show posts true; each hide posts false from the manager and from the facade.
    EXPECT_EQ(BannerPosts(), (std::vector<bool>{true, false, false, true, false, false, true, false, false,
                                                true, false, false, true, false, false}));
}

TEST_F(AdsTest, TheBannerSizeFollowsTheTunedSizeId) {
    // Sizes 1 to 3 have their own entry; 0 and the unknown 9 both fall back to Standard.
    std::vector<std::pair<int, AdMediation::BannerSize>> cases = {
        {1, AdMediation::BannerSize::Large},
        {2, AdMediation::BannerSize::MediumRectangle},
        {3, AdMediation::BannerSize::Smart},
        {0, AdMediation::BannerSize::Standard},
        {9, AdMediation::BannerSize::Standard}};
    StartAds(2);
    for (const auto& [id, size] : cases) {
        SCOPED_TRACE(id);
        // Changes the record held by the tuning, so the size must be looked up when the banner is
        // shown, not at start-up.
        tuning->apiInfor.load()->BannerSizeId = id;
        api->HideBanner();
        api->ShowBanner(BannerPosition::Bottom);
        EXPECT_EQ(AdMediation::CurrentBanner().size, size);
    }
}

TEST_F(AdsTest, TheLoadingCoverShowsForTheTunedTimeThenTheContinuationRuns) {
    StartAds(1);
    SceneObject* adBreak = SceneObject::Create("Ad Break");
    SceneObject* loading = SceneObject::Create("Loading");
    // Plain objects take the place of the covers, since the test looks only at which one is
    // active.
    api->adBreakObj = Ref<SceneObject>(adBreak);
    api->loadingObj = Ref<SceneObject>(loading);
    // False as the second argument picks the loading cover; ShowLoading below switches to the ad
    // break cover.
    api->ActiveLoading(true, false);
    EXPECT_FALSE(adBreak->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    int continued = 0;
    api->ShowLoading([&] { ++continued; });
    EXPECT_TRUE(adBreak->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    Time::timeScale = 0.0f;  // real time
    // TimeLoading is 1 s: at 0.9 s the continuation has not run, at 1.1 s it has run once and the
    // cover is gone. With the time scale at 0, a wait on scaled time would not end.
    Engine::RunFor(Time::unscaledTime + 0.9f);
    EXPECT_EQ(continued, 0);
    Engine::RunFor(Time::unscaledTime + 0.2f);
    Time::timeScale = 1.0f;
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(adBreak->activeSelf());
}

}  // namespace

namespace {

TEST_F(AdsTest, ImpressionDataReportsRevenueWithTheLevelOfTheModeBeingPlayed) {
    StartAds(3);
    data->SetCurrentLevelInModeLevel(6);
    auto* flow = SceneObject::Create("Flow")->AddComponent<GameManager>();
    flow->gameMode = GameManager::GameModeName::Level;
    // Level mode and the playing state together describe a level in progress, whose level and mode
    // the revenue report should carry.
    flow->gameplayStatus = GameManager::GamePlayState::playing;
    manager->OnImpressionData({"network_a", "interstitial", "win_next_level", 0.0125});

    auto events = Analytics();
    auto impression = Last(events, "ad_impression_mediation");
    EXPECT_EQ(impression.Keys(), (Strings{"ad_platform", "ad_source", "ad_format", "currency", "value"}));
    EXPECT_EQ(impression.Param("ad_source"), "network_a");
    // "value" is the last key, as the list above shows. It is compared as JSON, so revenue sent as
    // text would fail.
    EXPECT_EQ(impression.params.back().second, nlohmann::json(0.0125));
    EXPECT_EQ(Last(events, "ad_impression").Keys(), impression.Keys());
    auto revenue = Last(events, "ad_revenue_sdk");
    EXPECT_EQ(revenue.Keys(), (Strings{"level", "level_mode", "ad_format", "value", "currency"}));
    EXPECT_EQ(revenue.Param("level"), std::to_string(data->CurrentLevelOfMode()));
    EXPECT_EQ(revenue.Param("level_mode"), "Level");
    auto record = Last(Attribution(), "ad_revenue");
    EXPECT_EQ(record.Param("currency"), "USD");
    EXPECT_EQ(record.Param("network"), "network_a");

    // Outside level mode the report leaves "level_mode" out; "<missing>" is what Param returns for
    // a key that is not there.
    flow->gameMode = GameManager::GameModeName::Endless;
    manager->OnImpressionData({"network_b", "banner", "gameplay", 0.001});
    EXPECT_EQ(Last(Analytics(), "ad_revenue_sdk").Param("level_mode"), "<missing>");
}

}  // namespace

namespace {

class AdsCoverPictureTest : public AdsTest {
protected:
    // Turns on drawing, which the pixel comparison needs. It is set in the constructor, so it is
    // in place before SetUp runs.
    AdsCoverPictureTest() { renderFrames = true; }
};

// With ORCHARD_UI_SHOTS=<folder> the covers are written as PNGs.
TEST_F(AdsCoverPictureTest, TheFacadeMakesItsCoversAndShowsOneAtATime) {
    Localization::Load();
    StartAds(1);
    // An assertion rather than an expectation, because the lines below dereference all three.
    ASSERT_TRUE(api->adBreakObj && api->loadingObj && api->loadingInfoText);
    EXPECT_FALSE(api->adBreakObj->activeSelf());
    EXPECT_FALSE(api->loadingObj->activeSelf());
    // Reads the screen on each call, but writes a file only when the environment variable names a
    // folder, so a normal run leaves no pictures behind.
    auto shot = [](const char* name) {
        Image image = RenderSystem::Get().ReadScreenPixels();
        if (const char* folder = std::getenv("ORCHARD_UI_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(RenderSystem::Get().SaveScreenshot((std::filesystem::path(folder) / name).string()));
        }
        return image;
    };
    Image before = shot("ads_no_cover.png");
    api->ActiveLoading(true);
    Frames(2);
    Image adBreak = shot("ads_break.png");
    EXPECT_TRUE(api->adBreakObj->activeSelf());
    EXPECT_FALSE(api->loadingObj->activeSelf());
    api->ActiveLoading(true, false, "Ad Break");
    Frames(2);
    EXPECT_EQ(api->loadingInfoText->text, "Ad Break");
    // Without a text argument the label returns to its default; the "Ad Break" of the call before
    // must not stay.
    api->ActiveLoading(true, false);
    Frames(2);
    shot("ads_loading.png");
    EXPECT_EQ(api->loadingInfoText->text, "LOADING...");
    // The screen corner is dimmed by a cover.
    Color32 plain = before.GetPixel(4, 4), dimmed = adBreak.GetPixel(4, 4);
    EXPECT_LT(int(dimmed.r) + dimmed.g + dimmed.b, int(plain.r) + plain.g + plain.b);
    Localization::Clear();
}

}  // namespace
