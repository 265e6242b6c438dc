#pragma once

#include <string>

#include "services/ads/AdsManager.h"

// The ad manager of the ad-mediation service.
class MediationAdsManager : public AdsManager {
public:
    // Ad unit kinds asked for at initialisation.
    static constexpr const char* kAdUnits[] = {"rewardedvideo", "interstitial", "banner"};

    void Init() override;
    void ShowAdsBanner(BannerPosition position, int bannerPlaceID, Tracking addingTracking) override;
    void HideAdsBanner() override;
    void ShowAdsReward(Callback callback, LocationTracking location, Tracking addingTracking) override;
    void LoadBannerAd() override;
    bool IsRewardAdReady() override;
    void ShowAdsInterstitial(Callback callback, LocationTracking interPlaceID,
                             Tracking addingTracking) override;
    bool IsInterAdReady() override;
    void LoadInterstitial() override;
    void OnApplicationPause(bool paused) override;

    // Short name of the mediation service in revenue reports.
    static constexpr const char* kPlatformName = "mediation";
    // The service's impression data: who served the ad, of which kind, for how much (USD).
    struct ImpressionData {
        std::string adNetwork;
        std::string adUnit;
        std::string placement;
        double revenue = 0.0;
    };
    // Revenue reports: two impression events and the level's ad revenue to analytics, then the
    // attribution service's revenue record.
    void OnImpressionData(const ImpressionData& impression);

private:
    void OnInitializationCompleted();
    // The service's reports to this manager's handlers.
    void RegisterCallbacks();
};
