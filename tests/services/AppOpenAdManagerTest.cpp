/*
 * Tests the app-open ad manager: counting days of play, asking for the resume ad, showing it on a
 * return to the foreground and reporting it. NetworkAds acts as the ad service under the test's
 * control: requests stay pending until a test fills or fails the oldest one, and the events of a
 * shown ad are fired by hand. The manager takes in an answer only when the main thread runs a
 * frame, so a frame follows before its state is checked. Waits are run to just before and just
 * after a limit to pin it down.
 */
#include <thread>

#include "NetworkAdsFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsFake.h"

using namespace Ombrix::Engine;
using ServicesTest::NetworkAdsFixture;
using Strings = std::vector<std::string>;

namespace {

class AppOpenAdManagerTest : public NetworkAdsFixture {
protected:
    // The manager asks for the resume ad 15 s after the ad service is up; the test fills it.
    void LoadResumeAd() {
        RunSeconds(AppOpenAdManager::kRequestWaitSeconds + 0.1f);
        ASSERT_EQ(NetworkAds::PendingUnits().size(), 1u);
        ASSERT_TRUE(NetworkAds::FillOldest());
        Frames(1);
        // A value other than 0 in `ads_resume` means that an ad is loaded and can be shown.
        ASSERT_NE(appOpen->ads_resume, 0);
    }
};

struct PlayDayCase {
    const char* when;
    int32_t cohortDay;
};

// The rows build on each other: each visit changes the stored day and count that the next one
// starts from, so their order matters.
TEST_F(AppOpenAdManagerTest, EachNewCalendarDayOfPlayCountsOnceAcrossTheNewYear) {
    const PlayDayCase days[] = {
        {"2026-12-30 23:50:00", 0},  // the first run
        {"2026-12-30 23:59:59", 0},  // the same day again
        {"2026-12-31 08:00:00", 1},
        {"2027-01-01 00:00:01", 2},  // a key of day-of-year plus year would fall here
        {"2027-01-01 22:00:00", 2},
        {"2026-12-31 12:00:00", 2},  // a clock set back counts nothing
        {"2027-01-03 10:00:00", 3},  // a skipped day is no day of play
    };
    for (const auto& day : days) {
        auto ticks = WallClock::Parse(day.when);
        ASSERT_TRUE(ticks);
        AppOpenAdManager::CountPlayDay(*ticks);
        EXPECT_EQ(AppOpenAdManager::CohortDay(), day.cohortDay) << day.when;
    }
    // The key is a running day number, 1 for 1970-01-02, so neighbouring days differ by 1 even
    // across a new year, and a later day has a larger key.
    EXPECT_EQ(AppOpenAdManager::PlayDayKey(*WallClock::Parse("2027-01-01")),
              AppOpenAdManager::PlayDayKey(*WallClock::Parse("2026-12-31 23:59:59")) + 1);
    EXPECT_EQ(AppOpenAdManager::PlayDayKey(*WallClock::Parse("1970-01-02")), 1);
    // Kept across runs.
    StoredSettings::Reset();
    // The count is still there after the reset, so it is read back from what was saved.
    EXPECT_EQ(AppOpenAdManager::CohortDay(), 3);
    EXPECT_EQ(StoredSettings::GetInt(AppOpenAdManager::kPlayDayKey, -1),
              AppOpenAdManager::PlayDayKey(*WallClock::Parse("2027-01-03")));
}

TEST_F(AppOpenAdManagerTest, TheResumeAdIsAskedForEveryFifteenSecondsPerIdAndFortyFiveAfterTheLast) {
    StartNetworkAds();
    ASSERT_EQ(appOpen->resumeIds.size(), 2u);
    const std::string first = appOpen->resumeIds[0], second = appOpen->resumeIds[1];
    // The first request is due at 15 s: none at 14.8 s, one at 15.1 s.
    RunSeconds(14.8f);
    EXPECT_TRUE(NetworkAds::RequestedUnits().empty());
    RunSeconds(0.3f);
    EXPECT_EQ(NetworkAds::RequestedUnits(), Strings{first});
    // The failure makes the manager move on to the second id, which is asked for after another 15
    // s.
    NetworkAds::FailOldest("no fill");
    RunSeconds(15.1f);
    EXPECT_EQ(NetworkAds::RequestedUnits(), (Strings{first, second}));
    NetworkAds::FailOldest("no fill");
    // Past the last id: back to the first after the longer rest.
    RunSeconds(44.8f);
    EXPECT_EQ(NetworkAds::RequestedUnits().size(), 2u);
    RunSeconds(0.3f);
    EXPECT_EQ(NetworkAds::RequestedUnits(), (Strings{first, second, first}));
    EXPECT_TRUE(Logged("AppOpenAdManager: No ads found for placement: app_open_resume"));
    EXPECT_TRUE(Logged("AppOpenAdManager: Failed to load the ad app_open_resume. (reason: no fill)"));
    NetworkAds::FillOldest();
    Frames(1);
    EXPECT_EQ(appOpen->indexAdsResume, 0);
    EXPECT_EQ(NamesOf("app_open_resume"), (Strings{"app_open_resume_loadfailed", "app_open_resume_loadfailed",
                                                   "app_open_resume_loaded"}));
}

TEST_F(AppOpenAdManagerTest, TwoReturnsToTheForegroundWithinTenSecondsShowOneAd) {
    StartNetworkAds();
    LoadResumeAd();
    // Focus given without a loss first (the window's first focus) is no return.
    Engine::SendApplicationFocus(true);
    EXPECT_EQ(NetworkAds::Shows(), 0);
    BackToForeground();
    EXPECT_EQ(NetworkAds::Shows(), 1);
    // The ad has not reported yet, so it is still the loaded one; the guard alone holds the second.
    RunSeconds(5.0f);
    BackToForeground();
    EXPECT_EQ(NetworkAds::Shows(), 1);
    // This is 10.1 s after the first show. The ad shows again, so the return refused at 5 s did
    // not restart the guard.
    RunSeconds(5.1f);
    BackToForeground();
    EXPECT_EQ(NetworkAds::Shows(), 2);
    // Opened and closed: the ad is used up and no other shows until the next one loads.
    NetworkAds::LastShownEvents().opened();
    Frames(1);
    EXPECT_TRUE(appOpen->isShowingAd);
    NetworkAds::LastShownEvents().closed();
    Frames(1);
    EXPECT_FALSE(appOpen->isShowingAd);
    // Closing clears the loaded ad, so it cannot be shown a second time.
    EXPECT_EQ(appOpen->ads_resume, 0);
    // Waits out the ten-second guard first, so that the lack of an ad is the one reason why
    // nothing shows.
    RunSeconds(10.1f);
    BackToForeground();
    EXPECT_EQ(NetworkAds::Shows(), 2);
    LoadResumeAd();
    BackToForeground();
    EXPECT_EQ(NetworkAds::Shows(), 3);
}

TEST_F(AppOpenAdManagerTest, OnTheDevelopmentHostAReturnShowsThePlaceholderOncePerTenSeconds) {
    API::developmentHost = true;
    StartNetworkAds();
    BackToForeground();
    // The placeholder appears after the loading cover, which stays for TimeLoading.
    RunSeconds(info.TimeLoading + 0.1f);
    AdsFake* fake = api->ShowingFullScreenFake();
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->titleText->text, "Appopen Ads");
    EXPECT_EQ(fake->timerText->text, "3");
    // The counter starts at 3, so after 3.1 s the wait is over and the close button can be used.
    RunSeconds(3.1f);
    ASSERT_TRUE(fake->WaitOver());
    fake->closeButton->Press();
    // Only about 4.2 s (1.1 + 3.1) have passed since the first return, so the guard refuses this
    // one.
    BackToForeground();
    RunSeconds(info.TimeLoading + 0.1f);
    EXPECT_EQ(api->ShowingFullScreenFake(), nullptr);
    // No service is asked on the development host.
    EXPECT_TRUE(NetworkAds::RequestedUnits().empty());
    EXPECT_TRUE(NamesOf("app_open").empty());
}

// How many id groups the settings hold, who starts the network, and whether the manager should
// then use the ids from the settings or its built-in ones.
struct SettingsCase {
    const char* what;
    size_t groups;
    bool mixNetworkAndMediation;
    bool idsFromSettings;
};

TEST_F(AppOpenAdManagerTest, TheSettingsNameTheIdsAndWhetherTheManagerStartsTheNetworkItself) {
    const SettingsCase cases[] = {
        {"both placements, started with the mediation", 2, true, true},
        {"both placements, the network started here", 2, false, true},
        {"one placement only", 1, true, false},
    };
    StartAds(5);
    auto settings = API::GetOmbrixSettings();
    ASSERT_GE(settings->networkAppOpenID.size(), 2u);
    const auto groups = settings->networkAppOpenID;
    // Attached to nothing; it is there to supply the built-in ids for comparison.
    const AppOpenAdManager builtIn;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the requests and the initialised state of the case before, as both are checked
        // again below.
        NetworkAds::Reset();
        NetworkAds::HoldRequests(true);
        settings->networkAppOpenID.assign(groups.begin(), groups.begin() + long(c.groups));
        settings->mixNetworkAndMediation = c.mixNetworkAndMediation;
        auto* manager = SceneObject::Create("AppOpen")->AddComponent<AppOpenAdManager>();
        // Group 0 holds the app-open ids and group 1 the resume ids. With a single group neither
        // is taken, and both lists keep their built-in values.
        EXPECT_EQ(manager->resumeIds, c.idsFromSettings ? groups[1].adsIds : builtIn.resumeIds);
        EXPECT_EQ(manager->appopenIds, c.idsFromSettings ? groups[0].adsIds : builtIn.appopenIds);
        EXPECT_EQ(Logged("ERROF: Config AppOpenAd ID"), !c.idsFromSettings);
        Frames(1);
        // With the mixed setting on, the manager leaves starting the network to the mediation, yet
        // it still sends its own requests, as the check after the wait shows.
        EXPECT_EQ(NetworkAds::IsInitialized(), !c.mixNetworkAndMediation);
        RunSeconds(AppOpenAdManager::kRequestWaitSeconds + 0.1f);
        EXPECT_EQ(NetworkAds::RequestedUnits(), Strings{manager->resumeIds[0]});
        // Removed before the next case, or two managers would be asking at the same time.
        SceneObject::Destroy(manager->sceneObject());
        Frames(1);
    }
    // The settings object is changed in place, so the groups and the flag are put back for later
    // tests.
    settings->networkAppOpenID = groups;
    settings->mixNetworkAndMediation = true;
}

struct CohortCase {
    int32_t cohortDay;
    Strings events;
};

TEST_F(AppOpenAdManagerTest, AShownAdIsReportedWithItsCohortDayDuringTheFirstWeek) {
    // Day 7 is the last to get the extra event with the day in its name; day 8 gets just the two
    // general ones.
    const CohortCase cases[] = {
        {0, {"AppOpen_Impression", "app_open_resume", "app_open_resume_d0"}},
        {3, {"AppOpen_Impression", "app_open_resume", "app_open_resume_d3"}},
        {7, {"AppOpen_Impression", "app_open_resume", "app_open_resume_d7"}},
        {8, {"AppOpen_Impression", "app_open_resume"}},
    };
    StartNetworkAds();
    LoadResumeAd();
    for (const auto& c : cases) {
        const size_t before = Analytics().size();
        StoredSettings::SetInt(AppOpenAdManager::kCohortDayKey, c.cohortDay);
        // Puts the last show a full guard time before zero, so the guard cannot refuse the show in
        // any case.
        appOpen->lastTimeAdShowed = -AppOpenAdManager::kShowGuardSeconds;
        // Marks an ad as loaded without going through a request for each case.
        appOpen->ads_resume = 1;
        appOpen->ShowAdIfAvailable(AppOpenPlacement::app_open_resume);
        Strings shown;
        auto events = Analytics();
        // Starts at the count taken before the show, so only events of this case are collected.
        for (size_t i = before; i < events.size(); ++i)
            if (const std::string& name = events[i].name;
                name.rfind("app_open_resume", 0) == 0 || name == "AppOpen_Impression")
                shown.push_back(name);
        EXPECT_EQ(shown, c.events) << "cohort day " << c.cohortDay;
    }
}

TEST_F(AppOpenAdManagerTest, AnswersFromTheServiceThreadTouchNothingUntilTheMainThreadRunsThem) {
    StartNetworkAds();
    RunSeconds(AppOpenAdManager::kRequestWaitSeconds + 0.1f);
    // The thread has finished before the next check, so a value of 0 proves that the answer is
    // waiting for the main thread and is not merely late.
    std::thread([] { NetworkAds::FillOldest(); }).join();
    EXPECT_EQ(appOpen->ads_resume, 0);
    Frames(1);
    ASSERT_NE(appOpen->ads_resume, 0);
    BackToForeground();
    ASSERT_EQ(NetworkAds::Shows(), 1);
    // Taken as a copy, which the thread below captures by value.
    auto events = NetworkAds::LastShownEvents();
    std::thread([events] {
        events.opened();
        events.paid(2500, "EUR");
        events.presentFailed("the window went away");
    }).join();
    EXPECT_FALSE(appOpen->isShowingAd);
    EXPECT_TRUE(NamesOf("ad_revenue_sdk").empty());
    Frames(1);
    // One frame runs all three answers. The failure comes after the opening, so the manager ends
    // with no ad showing and none loaded.
    EXPECT_EQ(appOpen->ads_resume, 0);
    EXPECT_FALSE(appOpen->isShowingAd);
    EXPECT_EQ(NamesOf("ad_revenue_sdk").size(), 1u);
    EXPECT_TRUE(Logged("AppOpenAdManager: Failed to present the ad (reason: the window went away)"));
    // The failed ad is asked for again.
    RunSeconds(AppOpenAdManager::kRequestWaitSeconds + 0.1f);
    EXPECT_EQ(NetworkAds::PendingUnits().size(), 1u);
}

}  // namespace
