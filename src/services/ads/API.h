#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/tuning/ApiInfor.h"
#include "engine/core/Ref.h"
#include "frame/SingletonComponent.h"
#include "services/ads/BannerPosition.h"
#include "services/ads/OmbrixSettings.h"
#include "services/analytics/AnalyticID.h"

namespace Ombrix::Engine {
class SceneObject;
namespace UI {
class Text;
}
}  // namespace Ombrix::Engine

class AdsManager;
class AdsFake;

// The ads facade: screens ask it for ads and it applies the game's rules (remote tuning loaded, level
// thresholds) before the ad manager adds its own. Every completion callback runs.
class API : public Ombrix::SingletonComponent<API> {
public:
    using Tracking = std::optional<std::map<std::string, std::string>>;
    using OnClosed = std::function<void(bool)>;
    using LocationTracking = Ombrix::Analytics::AnalyticID::LocationTracking;

    static constexpr const char* kRewardUnavailableToast = "Video Ads are unavailable at the moment";
    static constexpr const char* kRewardSuccessToast = "Success Reward";
    static constexpr const char* kDefaultLoadingInfo = "LOADING...";

    // Start-up flags: player data is loaded and the first-open flag handled; this run is the app's first.
    static inline bool apiStarted = false;
    static inline bool isFirstOpenTime = false;
    // Remote tuning is in and the thresholds below are copied from it.
    static inline bool adsConfigLoaded = false;
    static inline bool IsBannerShowing = false;
    static inline int32_t levelStartShowInter = 0;
    static inline int32_t levelStartShowInterModeLevel = 0;
    static inline int32_t levelStartShowBanner = 0;
    static inline int32_t levelStartShowNative = 0;
    // The game in play as the ads see it; the game flow answers while it exists, and nothing answers
    // when there is no game.
    struct GameInPlay {
        bool levelMode = false;
        bool playing = false;
    };
    static inline std::function<GameInPlay()> gameInPlay;
    // No ad service on this machine (a desktop): every ad is an on-screen placeholder.
    static inline bool developmentHost = false;
    // Rewarded videos watched to their end this run.
    static inline int rewardedAdsWatched = 0;
    std::string MessagingToken;

    std::shared_ptr<ApiInfor> apiInfo;
    Ombrix::Engine::Ref<AdsManager> adsManager;
    // Ads initialised (once).
    bool finishSetData = false;
    // Covers: the ad break before a full-screen ad, and a plain loading cover with its text.
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> adBreakObj;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> loadingObj;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> loadingInfoText;
    // The placeholders of the development host, made on first use, and their waits in real seconds.
    Ombrix::Engine::Ref<AdsFake> bannerAdsFake;
    Ombrix::Engine::Ref<AdsFake> fullScreenAdsFake;
    float fakeInterWaitingTime = 6.0f;
    float fakeRewardWaitingTime = 8.0f;
    float fakeAppOpenWaitingTime = 3.0f;

    void Awake() override;
    void Start() override;

    bool CanShowInter() const;
    bool CanShowBanner() const;
    bool CanShowNative() const;

    // Initialises the ad manager once (after the consent form when the tuning asks for one).
    void InitAds();
    void ShowBanner(BannerPosition position = BannerPosition::Bottom, int location = 0,
                    Tracking addingTracking = {});
    void HideBanner();
    // An interstitial when allowed; onClosed(false) when none was shown.
    void ShowFull(OnClosed onClosed, LocationTracking location, Tracking addingTracking = {});
    // A rewarded video; onClosed(true) only when the reward is earned. A later call replaces the pending one.
    void ShowReward(OnClosed onClosed, LocationTracking location, Tracking addingTracking = {});
    bool IsRewardLoaded() const;
    bool HasTurnOffInternet() const;

    // The ad-break cover for ApiInfor.TimeLoading real seconds, then `onClosed`.
    void ShowLoading(std::function<void()> onClosed);
    // `info` is a term when the cover's text is localised.
    void ActiveLoading(bool active, bool isAdBreak = true, const std::string& info = kDefaultLoadingInfo);
    // ApiInfor.BannerPosition when it names a position, else Bottom.
    BannerPosition GetBannerPositionRemote() const;
    // The rewarded video's end: hides the covers and answers the pending callback.
    void CallbackRewardVideo(bool success);
    // The development host's placeholder of an ad of `adsType` (banner, interstitial, rewarded, app open);
    // full-screen ones come after the ad-break cover. `onClosed` always runs: false when a full-screen
    // placeholder is already up or a rewarded one was skipped before its wait.
    void ShowAdsFake(Ombrix::Analytics::AnalyticID::AdsType adsType, OnClosed onClosed);
    // The full-screen placeholder while it is up, else null.
    AdsFake* ShowingFullScreenFake() const;

    // Whether the app with this package id is installed here (InstalledApps); an id that is not valid
    // counts as not installed.
    static bool IsAppInstalled(const std::string& bundleID);
    // The game's store page (the live StoreConfig's Google Play link).
    static std::string StoreLinkGame();
    // The live StoreConfig's ListVersion names builds and the running one is not among them.
    static bool NewVersionAvailable();
    // Opens the store page; only an https address is handed over, anything else is logged and refused.
    static bool OpenStoreLinkGame();
    // What opens a link (the system's browser); tests put their own.
    static inline std::function<bool(const std::string&)> linkOpener;

    // The settings asset, loaded again when missing.
    static std::shared_ptr<OmbrixSettings> GetOmbrixSettings();
    // Start-up flags and thresholds as a new process has them (a second run in one process, tests).
    static void ResetToStart();

private:
    friend struct ApiRoutines;
    void InitSettings();
    AdsManager* Manager() const;
    // The live tuning record: the copy taken at start-up, else the remote tuning's.
    std::shared_ptr<ApiInfor> Info() const;

    static inline std::shared_ptr<OmbrixSettings> settings_;
    OnClosed _onRewardSuccess;
};
