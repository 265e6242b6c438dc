#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "frame/SingletonComponent.h"
#include "services/ads/BannerPosition.h"
#include "services/analytics/AnalyticID.h"

// The ads facade: screens ask it for ads and it applies the game's rules. Every completion callback runs.
class API : public Ombrix::SingletonComponent<API> {
public:
    using Tracking = std::optional<std::map<std::string, std::string>>;
    using OnClosed = std::function<void(bool)>;

    // Start-up flags: player data is loaded and the first-open flag handled; this run is the app's first.
    static inline bool apiStarted = false;
    static inline bool isFirstOpenTime = false;
    static inline bool adsConfigLoaded = false;
    static inline bool IsBannerShowing = false;
    std::string MessagingToken;

    bool CanShowInter() const;
    bool CanShowBanner() const;
    bool CanShowNative() const;

    void ShowBanner(BannerPosition position = BannerPosition::Bottom, int location = 0,
                    Tracking addingTracking = {});
    void HideBanner();
    void ShowFull(OnClosed onClosed, Ombrix::Analytics::AnalyticID::LocationTracking location,
                  Tracking addingTracking = {});
    void ShowReward(OnClosed onClosed, Ombrix::Analytics::AnalyticID::LocationTracking location,
                    Tracking addingTracking = {});
    bool IsRewardLoaded() const;
    bool HasTurnOffInternet() const;
};
