/*
 * Decides whether an ad may be shown and passes the request to the ad manager, or to on-screen
 * placeholders when developmentHost is set. Start launches CheckAdsInit, which waits for player
 * data and remote tuning, copies the level thresholds into static fields, initialises the manager
 * and asks for the banner. Until adsConfigLoaded is set there, the CanShow checks refuse.
 * Full-screen placeholders go through ShowLoading first, and rewarded results, real or
 * placeholder, come back through CallbackRewardVideo.
 */
#include "services/ads/API.h"

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "services/ads/AdsCover.h"
#include "services/ads/AdsFake.h"
#include "services/ads/AdsManager.h"
#include "services/ads/CanvasDetechBanner.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;

namespace {

int32_t LevelUnlocked() {
    // Without player data the level counts as 0, so a threshold above 0 keeps its ads off.
    return GameData::IsInstanceValid() ? GameData::Instance()->LevelUnlocked() : 0;
}

int32_t LevelUnlockedInModeLevel() {
    return GameData::IsInstanceValid() ? GameData::Instance()->LevelUnlockedInModeLevel() : 0;
}

bool TuningReady() {
    return RemoteTuning::IsRemoteGetDataCompleted();
}

}  // namespace

// The ads start-up wait, owned by the facade's object (the player-data wait is APIStartup's).
struct ApiRoutines {
    static Routine CheckAdsInit(API* api) {
        co_await WaitUntil{[] { return API::apiStarted && TuningReady(); }};
        // Once stored, this record is what later Info() calls return, even if RemoteTuning then
        // hands out another one.
        api->apiInfo = api->Info();
        API::levelStartShowInter = api->apiInfo->LevelStartShowInter;
        API::levelStartShowInterModeLevel = api->apiInfo->LevelStartShowInterModeLevel;
        API::levelStartShowBanner = api->apiInfo->LevelStartShowBanner;
        API::levelStartShowNative = api->apiInfo->LevelStartShowNative;
        API::adsConfigLoaded = true;
        // Leaves finishSetData false when consent is required but not yet recorded, which sends
        // the routine into the wait below.
        api->InitAds();
        // With consent asked for, the ads start once it has been given.
        if (!api->finishSetData) {
            co_await WaitUntil{
                [] { return GameData::IsInstanceValid() && GameData::Instance()->GDPRShowed(); }};
            api->InitAds();
        }
        // A service that came up at once shows the banner in this same frame.
        if (api->Manager() && !api->Manager()->adsInitializationCompleted)
            co_await WaitUntil{
                // The manager is looked up again on each poll, so the routine holds no pointer to
                // it across frames.
                [api] { return api->Manager() && api->Manager()->adsInitializationCompleted; }};
        api->ShowBanner(api->GetBannerPositionRemote(), int(API::LocationTracking::splash));
    }

    static Routine Loading(float seconds, API* api, std::function<void()> onClosed) {
        // Real seconds keep the cover's length the same when the game's time scale is 0.
        co_await WaitForSecondsRealtime{seconds};
        api->ActiveLoading(false);
        if (onClosed) onClosed();
    }
};

void API::ResetToStart() {
    apiStarted = false;
    isFirstOpenTime = false;
    adsConfigLoaded = false;
    IsBannerShowing = false;
    levelStartShowInter = levelStartShowInterModeLevel = levelStartShowBanner = levelStartShowNative = 0;
    developmentHost = false;
    rewardedAdsWatched = 0;
    linkOpener = nullptr;
    settings_.reset();
    // This flag lives in another class, so it has to be cleared along with the facade's own.
    CanvasDetechBanner::isShowBanner = false;
}

void API::Awake() {
    SingletonComponent<API>::Awake();
    // A duplicate stops here and does not reload the settings, which are static and shared.
    if (isDuplicate()) return;
    InitSettings();
}

void API::Start() {
    // Covers that are already assigned are kept; new ones are built when both references are
    // empty.
    if (!adBreakObj && !loadingObj) AdsCover::Build(*this);
    ActiveLoading(false);
    StartRoutine(ApiRoutines::CheckAdsInit(this));
}

void API::InitSettings() {
    settings_ = OmbrixSettings::Load();
}

std::shared_ptr<OmbrixSettings> API::GetOmbrixSettings() {
    if (!settings_) settings_ = OmbrixSettings::Load();
    return settings_;
}

// Returns the cached manager while its reference still resolves, then tries this object's own
// component, then the scene. The cast lets a const lookup refresh the cache; a failed search
// stores null, so the next call searches again.
AdsManager* API::Manager() const {
    if (AdsManager* m = adsManager.Get()) return m;
    AdsManager* found = sceneObject() ? sceneObject()->GetComponent<AdsManager>() : nullptr;
    if (!found) found = SceneManager::FindFirstObjectOfType<AdsManager>();
    const_cast<API*>(this)->adsManager = Ref<AdsManager>(found);
    return found;
}

std::shared_ptr<ApiInfor> API::Info() const {
    if (apiInfo) return apiInfo;
    if (RemoteTuning::IsInstanceValid()) return RemoteTuning::Instance()->GetApiInfor();
    return std::make_shared<ApiInfor>();
}

bool API::CanShowInter() const {
    if (!adsConfigLoaded) return false;
    // With no game to ask, the level thresholds are not applied.
    if (!gameInPlay) return true;
    // Level mode has its own progress and threshold: with a threshold of 5, level 4 is refused and
    // level 5 is allowed.
    if (gameInPlay().levelMode) return LevelUnlockedInModeLevel() >= levelStartShowInterModeLevel;
    return LevelUnlocked() >= levelStartShowInter;
}

bool API::CanShowBanner() const {
    return adsConfigLoaded && LevelUnlocked() >= levelStartShowBanner;
}

bool API::CanShowNative() const {
    return adsConfigLoaded && LevelUnlocked() >= levelStartShowNative;
}

void API::InitAds() {
    AdsManager* manager = Manager();
    if (finishSetData) return;
    if (Info()->UseGDPR) {
        // Returning before finishSetData is set is what lets a later call try again once consent
        // is recorded.
        if (!GameData::IsInstanceValid() || !GameData::Instance()->GDPRShowed()) return;
        if (manager) {
            manager->mBannerPosition = GetBannerPositionRemote();
            manager->Init();
        }
    } else if (manager) {
        manager->Init();
    }
    finishSetData = true;
}

BannerPosition API::GetBannerPositionRemote() const {
    int32_t value = Info()->BannerPosition;
    // Checking both ends before the cast keeps a tuned number outside the enumeration from
    // becoming a BannerPosition. This relies on Top being the lowest enumerator and Center the
    // highest.
    if (value >= int32_t(BannerPosition::Top) && value <= int32_t(BannerPosition::Center))
        return BannerPosition(value);
    return BannerPosition::Bottom;
}

void API::ShowBanner(BannerPosition position, int location, Tracking addingTracking) {
    if (developmentHost) {
        if (!CanShowBanner()) return;
        ShowAdsFake(Ombrix::Analytics::AnalyticID::AdsType::banner, nullptr);
        IsBannerShowing = true;
        EventDispatcherExtension::PostEvent(this, EventID::BannerShowing, true);
        return;
    }
    AdsManager* manager = Manager();
    if (!CanShowBanner() || !manager) return;
    manager->ShowAdsBanner(position, location, std::move(addingTracking));
    IsBannerShowing = true;
    EventDispatcherExtension::PostEvent(this, EventID::BannerShowing, true);
}

void API::HideBanner() {
    if (developmentHost) {
        if (AdsFake* banner = bannerAdsFake.Get()) banner->sceneObject()->SetActive(false);
    } else if (AdsManager* manager = Manager()) {
        manager->HideAdsBanner();
    }
    // This runs even when no banner was up, so listeners can receive false twice in a row.
    IsBannerShowing = false;
    EventDispatcherExtension::PostEvent(this, EventID::BannerShowing, false);
}

void API::ShowFull(OnClosed onClosed, LocationTracking location, Tracking addingTracking) {
    AdsManager* manager = Manager();
    // The development host needs a manager as well, because its CanShowFull is asked before a
    // placeholder is shown.
    if (!CanShowInter() || !manager) {
        if (onClosed) onClosed(false);
        return;
    }
    if (developmentHost) {
        if (manager->CanShowFull()) {
            ShowAdsFake(Ombrix::Analytics::AnalyticID::AdsType::interstitial, std::move(onClosed));
        } else if (onClosed) {
            onClosed(false);
        }
        return;
    }
    manager->ShowAdsInterstitial(std::move(onClosed), location, std::move(addingTracking));
}

void API::ShowReward(OnClosed onClosed, LocationTracking location, Tracking addingTracking) {
    // Stored before any ad is requested, because CallbackRewardVideo takes the callback from this
    // field and can run before this method returns, as it does when there is no manager.
    _onRewardSuccess = std::move(onClosed);
    if (developmentHost) {
        Ref<API> self(this);
        ShowAdsFake(Ombrix::Analytics::AnalyticID::AdsType::rewarded, [self](bool success) {
            if (API* api = self.Get()) api->CallbackRewardVideo(success);
        });
        return;
    }
    AdsManager* manager = Manager();
    if (!manager) {
        CallbackRewardVideo(false);
        return;
    }
    // The ad may end after this object is gone, so the callback holds a Ref and does nothing when
    // it no longer resolves.
    Ref<API> self(this);
    manager->ShowAdsReward(
        [self](bool success) {
            if (API* api = self.Get()) api->CallbackRewardVideo(success);
        },
        location, std::move(addingTracking));
}

void API::CallbackRewardVideo(bool success) {
    ActiveLoading(false);
    // The field is emptied before the callback runs, so a callback that asks for another reward
    // can store a new one without losing it here.
    OnClosed pending = std::move(_onRewardSuccess);
    _onRewardSuccess = nullptr;
    if (!success) {
        if (pending) pending(false);
        return;
    }
    ++rewardedAdsWatched;
    if (pending) pending(true);
    // Posted after the callback, so whatever reward it granted is already applied when listeners
    // refresh.
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
    EventDispatcherExtension::PostEvent(this, EventID::ShowToast, kRewardSuccessToast);
}

bool API::IsRewardLoaded() const {
    AdsManager* manager = Manager();
    return !HasTurnOffInternet() && manager && manager->IsRewardAdReady();
}

// This platform has no reachability report; the network counts as there.
bool API::HasTurnOffInternet() const {
    return false;
}

void API::ShowLoading(std::function<void()> onClosed) {
    ActiveLoading(true);
    float seconds = Info()->TimeLoading;
    // On an inactive object the wait is skipped: the cover comes down again and the callback runs
    // at once, so the caller still gets its answer.
    if (!sceneObject() || !sceneObject()->activeInHierarchy()) {
        ActiveLoading(false);
        if (onClosed) onClosed();
        return;
    }
    StartRoutine(ApiRoutines::Loading(seconds, this, std::move(onClosed)));
}

void API::ActiveLoading(bool active, bool isAdBreak, const std::string& info) {
    // The two covers exclude each other, and active = false hides both whatever isAdBreak says.
    if (SceneObject* cover = adBreakObj.Get()) cover->SetActive(active && isAdBreak);
    if (SceneObject* cover = loadingObj.Get()) cover->SetActive(active && !isAdBreak);
    UI::Text* label = loadingInfoText.Get();
    if (!label) return;
    // With a Localize component the text is set through its term; a label without one takes the
    // string as it is.
    if (auto* localize = label->sceneObject()->GetComponent<UI::Localize>()) {
        localize->SetTerm(info);
    } else {
        label->text = info;
    }
}

AdsFake* API::ShowingFullScreenFake() const {
    AdsFake* fake = fullScreenAdsFake.Get();
    return fake && fake->IsShowing() ? fake : nullptr;
}

void API::ShowAdsFake(Ombrix::Analytics::AnalyticID::AdsType adsType, OnClosed onClosed) {
    using AdsType = Ombrix::Analytics::AnalyticID::AdsType;
    if (adsType == AdsType::banner) {
        if (!bannerAdsFake.Get()) bannerAdsFake = Ref<AdsFake>(AdsFake::Build(true));
        // A wait of 0 makes the strip closable at once. No callback is handed over because the
        // banner's answer is given right below.
        bannerAdsFake->Show("Banner Ads", 0.0f, false, nullptr);
        if (onClosed) onClosed(true);
        return;
    }
    std::string title;
    float wait = 0.0f;
    switch (adsType) {
        case AdsType::interstitial:
            // The manager does not show this placeholder itself, so its time of the last
            // interstitial is stamped here.
            if (AdsManager* manager = Manager()) manager->_lastTimeShowInterstitial = Time::time;
            title = "Interstitial Ads";
            wait = fakeInterWaitingTime;
            break;
        case AdsType::rewarded:
            title = "Reward Ads";
            wait = fakeRewardWaitingTime;
            break;
        default:
            title = "Appopen Ads";
            wait = fakeAppOpenWaitingTime;
            break;
    }
    // One full-screen placeholder at a time; the second caller still hears back.
    if (ShowingFullScreenFake()) {
        if (onClosed) onClosed(false);
        return;
    }
    // A reward can be abandoned early, which answers false; the other kinds offer no way out until
    // their wait is over.
    const bool skippable = adsType == AdsType::rewarded;
    Ref<API> self(this);
    ShowLoading([self, title, wait, skippable, onClosed = std::move(onClosed)]() mutable {
        API* api = self.Get();
        if (!api) {
            if (onClosed) onClosed(false);
            return;
        }
        if (!api->fullScreenAdsFake.Get()) api->fullScreenAdsFake = Ref<AdsFake>(AdsFake::Build(false));
        // Checked a second time because two requests can both pass the first check while the
        // ad-break cover is still up. The later one to arrive here gets false.
        if (api->fullScreenAdsFake->IsShowing()) {
            if (onClosed) onClosed(false);
            return;
        }
        api->fullScreenAdsFake->Show(title, wait, skippable, std::move(onClosed));
    });
}
