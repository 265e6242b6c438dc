/*
 * Runs banner, interstitial and rewarded ads through the mediation service and reports their
 * requests and revenue. Init starts the service; its completion callback registers the handlers
 * and starts the first loads, and until then banner and interstitial loads return at once. A show
 * call stores its callback, place and tracking data in members, since the service answers later
 * through the registered handlers. Interstitials and rewarded videos pass through the API's
 * loading step when an API instance exists. Revenue arrives separately, as impression data, and
 * goes to both analytics and attribution.
 */
#include "services/ads/MediationAdsManager.h"

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Log.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "frame/EventDispatcherExtension.h"
#include "services/ads/API.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Analytics::TrackingManager;
using AdsType = AnalyticID::AdsType;
using State = AnalyticID::MonetizationState;

namespace {

// Null while there is no tracker, so callers test the result before they report.
TrackingManager* Tracker() {
    return TrackingManager::TryInstance();
}

// Without remote tuning the id is 0, which LoadBannerAd turns into the standard size.
int BannerSizeId() {
    return RemoteTuning::IsInstanceValid() ? RemoteTuning::Instance()->GetApiInfor()->BannerSizeId : 0;
}

}  // namespace

void MediationAdsManager::Init() {
    auto settings = API::GetOmbrixSettings();
    // Without an app key the service is never started, so adsInitializationCompleted is not set
    // from here and the load calls keep returning early.
    if (!settings || settings->mediationAppKey.empty()) {
        Log::Error("Ombrix Settings is Error");
        return;
    }
    AdMediation::Init(settings->mediationAppKey, {std::begin(kAdUnits), std::end(kAdUnits)},
                      [this] { OnInitializationCompleted(); });
}

void MediationAdsManager::OnInitializationCompleted() {
    // Must be set before the two loads below, because both return at once while it is false.
    adsInitializationCompleted = true;
    // The handlers are registered before the first load, so that its result has somewhere to go.
    RegisterCallbacks();
    LoadBannerAd();
    LoadInterstitial();
    if (auto settings = API::GetOmbrixSettings()) AdMediation::InitAdQuality(settings->mediationAppKey);
}

// Each report reaches the handler while this manager lives; a late one after it is gone is dropped.
void MediationAdsManager::RegisterCallbacks() {
    Ref<MediationAdsManager> self(this);
    // Wraps a member handler as a callback without arguments. The Ref is checked when the report
    // arrives, not when the callback is made.
    auto to = [self](void (MediationAdsManager::*handler)()) {
        return [self, handler] {
            if (MediationAdsManager* m = self.Get()) (m->*handler)();
        };
    };
    // Same wrapper for the failure reports. The error text is dropped because the handlers take no
    // argument.
    auto withError = [self](void (MediationAdsManager::*handler)()) {
        return [self, handler](const std::string&) {
            if (MediationAdsManager* m = self.Get()) (m->*handler)();
        };
    };
    AdMediation::Callbacks c;
    c.rewardedOpened = to(&MediationAdsManager::OnRewardedImpression);
    c.rewardedClosed = to(&MediationAdsManager::OnRewardedClosed);
    c.rewardedRewarded = to(&MediationAdsManager::OnRewardedRewarded);
    c.rewardedClicked = to(&MediationAdsManager::OnRewardedClicked);
    c.rewardedShowFailed = withError(&MediationAdsManager::OnRewardedShowFailed);
    c.interstitialReady = to(&MediationAdsManager::OnInterstitialLoaded);
    c.interstitialClicked = to(&MediationAdsManager::OnInterstitialClicked);
    c.interstitialOpened = to(&MediationAdsManager::OnInterstitialImpression);
    c.interstitialClosed = to(&MediationAdsManager::OnInterstitialClosed);
    c.interstitialLoadFailed = withError(&MediationAdsManager::OnInterstitialLoadFailed);
    c.interstitialShowFailed = withError(&MediationAdsManager::OnInterstitialShowFailed);
    c.bannerLoaded = to(&MediationAdsManager::OnBannerLoaded);
    c.bannerClicked = to(&MediationAdsManager::OnBannerClicked);
    c.bannerLoadFailed = withError(&MediationAdsManager::OnBannerLoadFailed);
    c.impressionData = [self](const AdMediation::Impression& impression) {
        if (MediationAdsManager* m = self.Get())
            m->OnImpressionData(
                {impression.adNetwork, impression.adUnit, impression.placement, impression.revenue});
    };
    AdMediation::SetCallbacks(std::move(c));
}

void MediationAdsManager::OnApplicationPause(bool paused) {
    AdMediation::OnApplicationPause(paused);
}

// Banner.

void MediationAdsManager::ShowAdsBanner(BannerPosition position, int bannerPlaceID, Tracking addingTracking) {
    // A call made before initialisation is complete is dropped and not remembered; the completion
    // callback loads a banner but does not display one.
    if (!adsInitializationCompleted) return;
    // The side is given to the service when the banner is loaded, so going from Bottom to Top
    // needs a new banner. Clearing bannerLoaded matters here, or LoadBannerAd would return without
    // loading it.
    if (position != mBannerPosition) {
        AdMediation::DestroyBanner();
        mBannerPosition = position;
        bannerLoaded = false;
    }
    LoadBannerAd();
    mBannerPlaceID = bannerPlaceID;
    bannerDictTracking = std::move(addingTracking);
    AdMediation::DisplayBanner();
    API::IsBannerShowing = true;
}

void MediationAdsManager::LoadBannerAd() {
    if (!adsInitializationCompleted || bannerLoaded) return;
    // No banner is loaded without an API instance, since that is what decides whether banners may
    // be shown.
    if (API* api = API::TryInstance(); !api || !api->CanShowBanner()) return;
    AdMediation::BannerSize size = AdMediation::BannerSize::Standard;
    // An id of 2 gives the medium rectangle, while 0 or an unlisted id such as 7 keeps the
    // standard size.
    switch (BannerSizeId()) {
        case 1:
            size = AdMediation::BannerSize::Large;
            break;
        case 2:
            size = AdMediation::BannerSize::MediumRectangle;
            break;
        case 3:
            size = AdMediation::BannerSize::Smart;
            break;
        default:
            break;
    }
    AdMediation::LoadBanner(size, mBannerPosition == BannerPosition::Top ? AdMediation::BannerSide::Top
                                                                         : AdMediation::BannerSide::Bottom);
}

void MediationAdsManager::HideAdsBanner() {
    AdMediation::HideBanner();
    AdsManager::HideAdsBanner();
}

// Interstitial.

void MediationAdsManager::ShowAdsInterstitial(Callback callback, LocationTracking interPlaceID,
                                              Tracking addingTracking) {
    // Kept in members because the ad may open after this call has returned, and the lambda below
    // reads the place when it runs, not when it is created.
    mInterstitialAdCallback = std::move(callback);
    mInterPlaceID = interPlaceID;
    interDictTracking = std::move(addingTracking);
    // Reported before readiness is checked, so the count of show requests also includes those that
    // found no ad.
    Report(AdsType::interstitial, State::show_request, mInterPlaceID, interDictTracking);
    if (IsInterAdReady()) {
        API* api = API::TryInstance();
        auto show = [this] {
            if (TrackingManager* t = Tracker()) t->ShowAdsEvent(2);
            AdMediation::ShowInterstitial(AnalyticID::Name(mInterPlaceID));
            LoadInterstitial();
        };
        if (api) {
            // The loading step receives the show action and decides when it runs. Without an API
            // instance the ad is shown directly.
            api->ShowLoading(show);
        } else {
            show();
        }
        return;
    }
    // With no ad to show, the caller hears false at once and a load is started for the next
    // request.
    if (mInterstitialAdCallback) mInterstitialAdCallback(false);
    LoadInterstitial();
}

// Asking has a side effect: each call that passes CanShowFull sends Inter_Ready or Inter_Failed to
// the tracker, so calling this in a loop would flood the counts.
bool MediationAdsManager::IsInterAdReady() {
    if (!CanShowFull()) return false;
    bool ready = AdMediation::IsInterstitialReady();
    if (TrackingManager* t = Tracker()) t->TrackLimitedEvent(ready ? "Inter_Ready" : "Inter_Failed");
    return ready;
}

void MediationAdsManager::LoadInterstitial() {
    // Returning before the report keeps the request count equal to the loads really asked of the
    // service.
    if (!adsInitializationCompleted || AdMediation::IsInterstitialReady()) return;
    Report(AdsType::interstitial, State::request, mInterPlaceID, interDictTracking);
    AdMediation::LoadInterstitial();
}

// Rewarded video.

void MediationAdsManager::ShowAdsReward(Callback callback, LocationTracking location,
                                        Tracking addingTracking) {
    // Reset for each new show, so a reward earned from an earlier ad is not taken for this one.
    mHaveRewarded = false;
    mRewardedAdCallback = std::move(callback);
    mRewardPlaceID = location;
    rewardDictTracking = std::move(addingTracking);
    Report(AdsType::rewarded, State::show_request, mRewardPlaceID, rewardDictTracking);
    if (IsRewardAdReady()) {
        API* api = API::TryInstance();
        auto show = [this] {
            if (TrackingManager* t = Tracker()) t->ShowAdsEvent(3);
            AdMediation::ShowRewardedVideo(AnalyticID::Name(mRewardPlaceID));
        };
        if (api) {
            api->ShowLoading(show);
        } else {
            show();
        }
        return;
    }
    Ombrix::EventDispatcherExtension::PostEvent(this, EventID::ShowToast, API::kRewardUnavailableToast);
    // The callback is moved out and the member cleared before the call. If the callback asks for
    // another rewarded ad, the new callback stored in the member is then not wiped afterwards.
    Callback pending = std::move(mRewardedAdCallback);
    mRewardedAdCallback = nullptr;
    if (pending) pending(false);
}

// Unlike the interstitial check, this neither asks CanShowFull nor sends an event, so the answer
// depends on the service alone.
bool MediationAdsManager::IsRewardAdReady() {
    return AdMediation::IsRewardedVideoReady();
}

// Revenue.

void MediationAdsManager::OnImpressionData(const ImpressionData& impression) {
    using Ombrix::Engine::AnalyticsService;
    TrackingManager* t = Tracker();
    if (t) {
        Ombrix::Analytics::AnalyticParams params{{"ad_platform", std::string(kPlatformName)},
                                                 {"ad_source", impression.adNetwork},
                                                 {"ad_format", impression.adUnit},
                                                 {AnalyticsService::ParameterCurrency, std::string("USD")},
                                                 {AnalyticsService::ParameterValue, impression.revenue}};
        // Both impression events carry the same parameters; only the event name differs.
        t->TrackEvent("ad_impression_mediation", params);
        t->TrackEvent("ad_impression", params);
        // Level 0 is reported when no game data exists yet.
        int level = GameData::IsInstanceValid() ? GameData::Instance()->CurrentLevelOfMode() : 0;
        Ombrix::Analytics::AnalyticParams revenue{{AnalyticsService::ParameterLevel, std::to_string(level)}};
        // The mode is added only during play in level mode. An ad shown there at level 7 reports
        // level "7" and level_mode "Level"; elsewhere the second parameter is absent.
        if (API::gameInPlay && API::gameInPlay().levelMode && API::gameInPlay().playing)
            revenue.emplace_back("level_mode", std::string("Level"));
        revenue.emplace_back("ad_format", impression.adUnit);
        revenue.emplace_back(AnalyticsService::ParameterValue, impression.revenue);
        revenue.emplace_back(AnalyticsService::ParameterCurrency, std::string("USD"));
        t->TrackEvent("ad_revenue_sdk", revenue);
    }
    // Outside the tracker check, so attribution still receives the revenue when there is no
    // tracker.
    AttributionService::TrackAdRevenue(kPlatformName, impression.revenue, "USD", impression.adNetwork,
                                       impression.adUnit, impression.placement);
}
