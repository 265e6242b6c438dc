#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Ombrix::Engine {

// The ad-mediation service of the platform. This platform has no ad network: initialisation completes at
// once, requests are taken and never filled, so nothing is ever ready to show. The banner's requested
// size, side and visibility are kept so callers can be checked.
class AdMediation {
public:
    enum class BannerSize { Standard, Large, MediumRectangle, Smart };
    enum class BannerSide { Top, Bottom };

    struct Banner {
        bool loaded = false;  // a load was asked for and not destroyed since
        bool displayed = false;
        BannerSize size = BannerSize::Standard;
        BannerSide side = BannerSide::Bottom;
    };

    // Runs `completed` once initialisation is over (at once here). An empty key initialises nothing.
    static void Init(const std::string& appKey, const std::vector<std::string>& adUnits,
                     std::function<void()> completed);
    static bool IsInitialized();

    static void LoadBanner(BannerSize size, BannerSide side);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();
    static const Banner& CurrentBanner();

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial(const std::string& placement);
    static bool IsRewardedVideoReady();
    static void ShowRewardedVideo(const std::string& placement);
    static void OnApplicationPause(bool paused);

    // What the service reports. Registered once initialisation is over; a real service may call them on
    // any thread, this one never calls them (tests call the registered ones).
    struct Impression {
        std::string adNetwork;
        std::string adUnit;
        std::string placement;
        double revenue = 0.0;
    };
    struct Callbacks {
        std::function<void()> rewardedOpened, rewardedClosed, rewardedRewarded, rewardedClicked;
        std::function<void(const std::string& error)> rewardedShowFailed;
        std::function<void()> interstitialReady, interstitialClicked, interstitialOpened, interstitialClosed;
        std::function<void(const std::string&error)> interstitialLoadFailed, interstitialShowFailed;
        std::function<void()> bannerLoaded, bannerClicked;
        std::function<void(const std::string& error)> bannerLoadFailed;
        std::function<void(const Impression& impression)> impressionData;
    };
    static void SetCallbacks(Callbacks callbacks);
    static const Callbacks& RegisteredCallbacks();
    // The ad-quality module, started with the same app key.
    static void InitAdQuality(const std::string& appKey);
    static bool IsAdQualityInitialized();

    // Requests made so far (interstitial loads), for callers that pace them.
    static int InterstitialRequests();

    static void Reset();
};

}  // namespace Ombrix::Engine
