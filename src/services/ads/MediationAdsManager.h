#pragma once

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

private:
    void OnInitializationCompleted();
};
