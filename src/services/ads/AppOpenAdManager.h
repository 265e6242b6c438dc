#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "frame/SingletonComponent.h"
#include "services/ads/AppOpenPlacement.h"

// The app-open ad: once the ads have started, the resume placement's ad is loaded in the background and
// shown when the window comes back to the foreground, at most once per 10 s of game time. Counts the days of
// play ("CurrentPlayDay", "CurrentCohortDay") for the first week's reports. The ad service's answers are
// handed to the main thread before they touch anything. On the development host the ad is the "Appopen Ads"
// placeholder.
class AppOpenAdManager : public Ombrix::SingletonComponent<AppOpenAdManager> {
public:
    static constexpr const char* kPlayDayKey = "CurrentPlayDay";
    static constexpr const char* kCohortDayKey = "CurrentCohortDay";
    // Game seconds between two app-open ads.
    static constexpr double kShowGuardSeconds = 10.0;
    // Real seconds before each request, and the longer rest after every id has failed.
    static constexpr float kRequestWaitSeconds = 15.0f;
    static constexpr float kWrapWaitSeconds = 30.0f + 15.0f;
    // Cohort days whose opens get a report of their own (app_open_resume_d3).
    static constexpr int32_t kLastReportedCohortDay = 7;

    std::vector<std::string> appopenIds{"net-pub-0000000000000000/appopen-start1"};
    std::vector<std::string> resumeIds{"net-pub-0000000000000000/appopen-resume1"};
    // The loaded ad of each placement, 0 for none.
    int ads_open = 0;
    int ads_resume = 0;
    int ads_afterads = 0;
    int indexAdsResume = 0;
    bool isShowingAd = false;
    // Game time of the last app-open ad, seconds since launch.
    double lastTimeAdShowed = -10.0;

    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    // The resume ad's next request, after the wait.
    void LoadResumeAd();
    void ShowAdIfAvailable(AppOpenPlacement placement);

    // A key of the local calendar day that grows by one each day, across years too (days since
    // 1 January 1970).
    static int32_t PlayDayKey(int64_t localTicks);
    // Days of play counted so far: 0 on the first day, -1 before the first count.
    static int32_t CohortDay();
    // Counts today as a new day of play when it is later than the stored one.
    static void CountPlayDay(int64_t localTicks);

    // The service's answers, on the main thread.
    void OnResumeLoaded(int ad);
    void OnResumeLoadFailed(const std::string& reason);
    void OnAdOpened();
    void OnAdClosed();
    void OnAdPresentFailed(const std::string& message);

private:
    static Ombrix::Engine::Routine WaitThenRequest(AppOpenAdManager* self);
    static Ombrix::Engine::Routine StartService(AppOpenAdManager* self);
    // The facade has started the ads (after the consent, when one is asked for).
    static bool AdsStarted();
    void TakeIds();

    Ombrix::Engine::RoutineHandle loading_;
    bool lostFocus_ = false;
};
