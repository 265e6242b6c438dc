/*
 * Loads one resume ad at a time, shows it when focus returns, and counts the days of play used in
 * its reports. Awake counts the day, takes the ad ids and starts a routine that waits for the ads
 * and the network before the first LoadResumeAd. From there it is a loop: a failed load moves to
 * the next id and requests again, a loaded ad waits in ads_resume, and its close or failed
 * presentation clears that field and loads another. Service callbacks hold a Ref and pass through
 * the main-thread queue, so the fields need no lock.
 */
#include "services/ads/AppOpenAdManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/NetworkAds.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/WallClock.h"
#include "frame/MainThreadDispatcher.h"
#include "services/ads/API.h"
#include "services/ads/AdRevenue.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Analytics::TrackingManager;

namespace {

void Track(const std::string& name) {
    if (TrackingManager* t = TrackingManager::TryInstance()) t->TrackEvent(name);
}

const std::string kResume = AppOpenPlacementName(AppOpenPlacement::app_open_resume);

// Runs `action` on the manager on the main thread, if the manager is still there then. Safe to call from
// any thread.
template <class F>
void OnMain(const Ref<AppOpenAdManager>& self, F action) {
    // The action is copied into the queue because it runs after the service's callback may have
    // returned. The Ref is resolved when the action runs, not when it is queued.
    MainThreadDispatcher::Enqueue([self, action]() mutable {
        if (AppOpenAdManager* m = self.Get()) action(m);
    });
}

}  // namespace

int32_t AppOpenAdManager::PlayDayKey(int64_t localTicks) {
    // Whole-day division drops the time of day, so 00:01 and 23:59 share a key. 1 January 1970
    // gives 0 and the next day gives 1.
    static const int64_t epochDay = WallClock::TicksOfDate(1970, 1, 1) / WallClock::kTicksPerDay;
    return int32_t(localTicks / WallClock::kTicksPerDay - epochDay);
}

int32_t AppOpenAdManager::CohortDay() {
    return StoredSettings::GetInt(kCohortDayKey, -1);
}

void AppOpenAdManager::CountPlayDay(int64_t localTicks) {
    const int32_t today = PlayDayKey(localTicks);
    // Further launches on the same day stop here, as does a clock set back to an earlier day.
    if (today <= StoredSettings::GetInt(kPlayDayKey, -1)) return;
    // Counts days played, not days elapsed: a first launch on key 20000 turns -1 into 0, and the
    // next launch on key 20003 gives 1, not 3.
    StoredSettings::SetInt(kCohortDayKey, CohortDay() + 1);
    StoredSettings::SetInt(kPlayDayKey, today);
}

void AppOpenAdManager::Awake() {
    SingletonComponent<AppOpenAdManager>::Awake();
    // A duplicate must stop here, or it would run a second loading loop beside the real one.
    if (isDuplicate()) return;
    CountPlayDay(WallClock::LocalTicks());
    TakeIds();
    // The development host shows a placeholder and asks no service.
    if (!API::developmentHost) StartRoutine(StartService(this));
}

void AppOpenAdManager::TakeIds() {
    auto settings = API::GetOmbrixSettings();
    // Both entries are needed: the first holds the app-open ids, the second the resume ids. When
    // they are missing, the ids from the field initialisers stay in use.
    if (!settings || settings->networkAppOpenID.size() < 2) {
        Log::Error("ERROF: Config AppOpenAd ID");
        return;
    }
    appopenIds = settings->networkAppOpenID[0].adsIds;
    resumeIds = settings->networkAppOpenID[1].adsIds;
}

bool AppOpenAdManager::AdsStarted() {
    API* api = API::TryInstance();
    return api && api->finishSetData;
}

// Nothing is asked of the service before the ads have started (after the consent, when asked for).
Routine AppOpenAdManager::StartService(AppOpenAdManager* self) {
    co_await WaitUntil{[] { return AdsStarted(); }};
    auto settings = API::GetOmbrixSettings();
    // Without mediation this routine starts the network itself and ends; missing settings take the
    // mediation path below.
    if (settings && !settings->mixNetworkAndMediation) {
        Ref<AppOpenAdManager> me(self);
        NetworkAds::Init([me] {
            MainThreadDispatcher::Enqueue([me] {
                if (AppOpenAdManager* m = me.Get()) m->LoadResumeAd();
            });
        });
        co_return;
    }
    // The mediation service brings the network up with its own start.
    co_await WaitUntil{[] {
        // Looked up afresh on each check, since the facade or its manager may not exist yet when
        // the wait begins.
        API* api = API::TryInstance();
        AdsManager* manager = api ? api->adsManager.Get() : nullptr;
        return manager && manager->adsInitializationCompleted;
    }};
    self->LoadResumeAd();
}

void AppOpenAdManager::LoadResumeAd() {
    // Drops a wait still in progress, so repeated calls do not pile up requests. A request already
    // sent is not called back by this.
    loading_.Stop();
    if (!sceneObject()->activeInHierarchy()) return;
    loading_ = StartRoutine(WaitThenRequest(this));
}

Routine AppOpenAdManager::WaitThenRequest(AppOpenAdManager* self) {
    // With two ids, a failure of the first moves the index to 1 and the second is asked after 15
    // s. If that fails too, the index reaches 2, goes back to 0, and the first is asked again
    // after 45 s.
    const bool wrapped = self->indexAdsResume >= int(self->resumeIds.size());
    if (wrapped) {
        Log::Info("AppOpenAdManager: No ads found for placement: " + kResume);
        self->indexAdsResume = 0;
    }
    co_await WaitForSecondsRealtime{wrapped ? kWrapWaitSeconds : kRequestWaitSeconds};
    // Must come before the clamp, whose upper bound would be -1 with no ids, below its lower
    // bound, which std::clamp does not allow.
    if (self->resumeIds.empty()) co_return;
    self->indexAdsResume = std::clamp(self->indexAdsResume, 0, int(self->resumeIds.size()) - 1);
    Log::Info("AppOpenAdManager: Requesting ad:" + kResume);
    Ref<AppOpenAdManager> me(self);
    NetworkAds::LoadAppOpen(
        self->resumeIds[size_t(self->indexAdsResume)],
        [me](int ad) { OnMain(me, [ad](AppOpenAdManager* m) { m->OnResumeLoaded(ad); }); },
        [me](const std::string& reason) {
            OnMain(me, [reason](AppOpenAdManager* m) { m->OnResumeLoadFailed(reason); });
        });
}

void AppOpenAdManager::OnResumeLoaded(int ad) {
    Log::Info("AppOpenAdManager: Load ads successfully - placement: " + kResume);
    // The next load starts again from the first id, whichever one succeeded.
    indexAdsResume = 0;
    ads_resume = ad;
    Track(kResume + "_loaded");
}

void AppOpenAdManager::OnResumeLoadFailed(const std::string& reason) {
    Track(kResume + "_loadfailed");
    Log::Info("AppOpenAdManager: Failed to load the ad " + kResume + ". (reason: " + reason + ")");
    // Advanced before the new request is scheduled, because the routine reads the index to choose
    // both the id and the wait.
    ++indexAdsResume;
    LoadResumeAd();
}

void AppOpenAdManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        lostFocus_ = true;
        return;
    }
    // A focus event with no loss before it, such as one at launch, shows no ad.
    if (!lostFocus_) return;
    lostFocus_ = false;
    ShowAdIfAvailable(AppOpenPlacement::app_open_resume);
}

void AppOpenAdManager::ShowAdIfAvailable(AppOpenPlacement placement) {
    const std::string name = AppOpenPlacementName(placement);
    Log::Info("AppOpenAdManagerRequest Show (reason: " + name + ")");
    // The initial -10 lets an ad through at time 0. After one at 100 s, a request at 109 s is
    // refused and one at 110 s passes.
    if (Time::timeAsDouble - lastTimeAdShowed < kShowGuardSeconds || isShowingAd) return;
    if (API::developmentHost) {
        API* api = API::TryInstance();
        // AdsStarted is false without a facade, so the pointer is used only when it is set.
        if (!AdsStarted() || api->ShowingFullScreenFake()) return;
        lastTimeAdShowed = Time::timeAsDouble;
        api->ShowAdsFake(AnalyticID::AdsType::app_open, nullptr);
        return;
    }
    int& ad = placement == AppOpenPlacement::app_open_resume ? ads_resume
              : placement == AppOpenPlacement::app_open_ads  ? ads_open
                                                             : ads_afterads;
    // Zero means no ad is loaded for this placement; the request is dropped, not kept for later.
    if (ad == 0) return;
    Track("AppOpen_Impression");
    if (placement != AppOpenPlacement::app_open_resume) return;
    Log::Info("AppOpenAdManagerShow (reason: " + name + ")");
    Ref<AppOpenAdManager> me(this);
    NetworkAds::AppOpenEvents events;
    events.opened = [me] { OnMain(me, [](AppOpenAdManager* m) { m->OnAdOpened(); }); };
    events.closed = [me] { OnMain(me, [](AppOpenAdManager* m) { m->OnAdClosed(); }); };
    events.presentFailed = [me](const std::string& message) {
        OnMain(me, [message](AppOpenAdManager* m) { m->OnAdPresentFailed(message); });
    };
    // Revenue is recorded without going through the manager, so it needs no Ref and counts even if
    // the manager is gone.
    events.paid = [](int64_t valueMicros, const std::string& currency) {
        MainThreadDispatcher::Enqueue(
            [valueMicros, currency] { AdRevenue::AppOpenPaid(valueMicros, currency); });
    };
    Track(name);
    const int32_t cohortDay = CohortDay();
    // Day 3 adds a report ending in _d3; day 8, or -1 when nothing has been counted, adds none.
    if (cohortDay >= 0 && cohortDay <= kLastReportedCohortDay) Track(name + "_d" + std::to_string(cohortDay));
    // Set before the show call, so a second focus return is refused even while OnAdOpened has yet
    // to set isShowingAd.
    lastTimeAdShowed = Time::timeAsDouble;
    NetworkAds::ShowAppOpen(ad, std::move(events));
}

void AppOpenAdManager::OnAdOpened() {
    if (TrackingManager* t = TrackingManager::TryInstance()) t->ShowAdsEvent(1);
    isShowingAd = true;
}

void AppOpenAdManager::OnAdClosed() {
    // A shown ad is spent; clearing the field keeps it from being shown again while the next one
    // loads.
    ads_resume = 0;
    isShowingAd = false;
    LoadResumeAd();
}

// Recovers as a close does, but lastTimeAdShowed stays set, so a failed presentation still holds
// back the next show for 10 s.
void AppOpenAdManager::OnAdPresentFailed(const std::string& message) {
    Log::Info("AppOpenAdManager: Failed to present the ad (reason: " + message + ")");
    ads_resume = 0;
    isShowingAd = false;
    LoadResumeAd();
}
