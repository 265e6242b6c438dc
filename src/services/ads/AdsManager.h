#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "services/ads/BannerPosition.h"
#include "services/analytics/AnalyticID.h"
#include "services/analytics/IAnalytic.h"

// The ad manager behind the facade: the frequency cap, the retries, muting and time-scale restore around
// a full-screen ad, and a report of every ad state. The show, load and readiness operations belong to the
// manager of an ad service; here they do nothing or answer false, and the handlers hold what every
// service shares.
class AdsManager : public Ombrix::Engine::Component {
public:
    using LocationTracking = Ombrix::Analytics::AnalyticID::LocationTracking;
    using Tracking = std::optional<std::map<std::string, std::string>>;
    using Callback = std::function<void(bool)>;

    // Longest wait between load retries, as a power of two (2, 4, 8, 8... s).
    static constexpr int kMaxRetryExponent = 3;
    // Real seconds between a rewarded video's close and its callback; the reward notice may come later.
    static constexpr float kRewardCallbackDelay = 0.5f;

    // Game time of the last interstitial, seconds since launch.
    double _lastTimeShowInterstitial = 0.0;
    bool startAds = false;
    int retryAttempt = 0;
    int retryAttempt2 = 0;
    LocationTracking mInterPlaceID = LocationTracking::none;
    Tracking interDictTracking;
    Callback mInterstitialAdCallback;
    LocationTracking mRewardPlaceID = LocationTracking::none;
    Tracking rewardDictTracking;
    Callback mRewardedAdCallback;
    bool mHaveRewarded = false;
    BannerPosition mBannerPosition = BannerPosition::Bottom;
    bool bannerLoaded = false;
    int mBannerPlaceID = 0;
    Tracking bannerDictTracking;
    float currentTimescale = 1.0f;
    bool adsInitializationCompleted = false;

    virtual void Init() {}
    virtual void ShowAdsBanner(BannerPosition, int, Tracking) {}
    virtual void HideAdsBanner();
    virtual void ShowAdsReward(Callback callback, LocationTracking location, Tracking addingTracking);
    virtual void LoadBannerAd() {}
    virtual void OnBannerImpression() {}
    virtual void OnBannerClosed() {}
    virtual void OnBannerLoadFailed();
    virtual void OnBannerShowFailed() {}
    virtual void OnBannerClicked();
    virtual void OnBannerLoaded();
    virtual bool IsRewardAdReady() { return false; }
    virtual void LoadRewardAd() {}
    virtual void OnRewardedImpression();
    virtual void OnRewardedClosed();
    virtual void OnRewardedRewarded();
    virtual void OnRewardedClicked();
    virtual void OnRewardedShowFailed();
    virtual void OnRewardedLoadFailed();
    virtual void OnRewardedLoaded() {}
    virtual void ShowAdsInterstitial(Callback callback, LocationTracking interPlaceID,
                                     Tracking addingTracking);
    virtual bool IsInterAdReady() { return false; }
    // The frequency cap: the first check of a run passes, later ones once InterstitialInterval has gone by.
    virtual bool CanShowFull();
    virtual void LoadInterstitial() {}
    virtual void OnInterstitialImpression();
    virtual void OnInterstitialClosed();
    virtual void OnInterstitialLoaded();
    virtual void OnInterstitialLoadFailed();
    virtual void OnInterstitialShowFailed();
    virtual void OnInterstitialClicked();

    void ResetTimeShowInterstitial();

    // Seconds before load retry number `attempt` (1, 2, 3...): 2, 4, 8, 8...
    static float RetryDelay(int attempt);
    // Extra report parameters in the tracking's own order.
    static Ombrix::Analytics::AnalyticParams ParamsOf(const Tracking& tracking);

protected:
    void Report(Ombrix::Analytics::AnalyticID::AdsType type,
                Ombrix::Analytics::AnalyticID::MonetizationState state, LocationTracking location,
                const Tracking& tracking) const;
    // Sound off and the time scale kept while a full-screen ad is in front; back when it goes.
    void EnterFullScreen();
    void LeaveFullScreen();
    static void SetGlobalVolume(float volume);
    void RetryLater(float seconds, void (AdsManager::*load)());
};
