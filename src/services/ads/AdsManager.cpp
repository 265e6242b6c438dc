/*
 * Implements the part of ad handling that does not depend on a service: the interstitial frequency
 * cap, load retries, and the sound, time-scale and analytics work around ad events. The handlers
 * read the place, tracking data and callback from fields, so these must be set before the events
 * arrive. A full-screen ad runs from an impression handler, which mutes and keeps the time scale,
 * to a closed handler, which restores both, asks for the next ad and sees to the callback.
 * Interstitial and rewarded failures go through RetryLater, with one attempt counter for each of
 * the two types.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "frame/EventDispatcherExtension.h"
#include "frame/TimeManager.h"
#include "presentation/audio/AudioSettings.h"
#include "presentation/audio/MixerAudioManager.h"
#include "services/analytics/AttributionAnalytics.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Analytics::AnalyticParams;
using Ombrix::Analytics::AttributionAnalytics;
using Ombrix::Analytics::TrackingManager;
using AdsType = AnalyticID::AdsType;
using State = AnalyticID::MonetizationState;

namespace {

TrackingManager* Tracker() {
    return TrackingManager::TryInstance();
}

// The event under one name to both sink lists.
void TrackBoth(const char* name) {
    if (TrackingManager* t = Tracker()) {
        t->TrackLimitedEvent(name);
        t->TrackEvent(name);
    }
}

// Waits in real time, so a game time scale of 0 cannot hold up a retry. The call through the
// member pointer is virtual: passing &AdsManager::LoadInterstitial still reaches a derived
// manager's override.
Routine CallAfterRealtime(float seconds, AdsManager* manager, void (AdsManager::*load)()) {
    co_await WaitForSecondsRealtime{seconds};
    (manager->*load)();
}

Routine InvokeAfterRealtime(float seconds, AdsManager::Callback callback, AdsManager* manager) {
    co_await WaitForSecondsRealtime{seconds};
    // The flag is read after the wait, not when the routine starts, so a reward notice that
    // arrives during the delay still counts.
    if (callback) callback(manager->mHaveRewarded);
}

}  // namespace

// An absent tracking map gives an empty list, so handlers can pass their field without checking
// it.
AnalyticParams AdsManager::ParamsOf(const Tracking& tracking) {
    AnalyticParams params;
    if (tracking)
        for (const auto& [key, value] : *tracking) params.emplace_back(key, value);
    return params;
}

float AdsManager::RetryDelay(int attempt) {
    // The clamp bounds the exponent: attempt 1 gives 2 s, attempt 3 gives 8 s and attempt 5 still
    // gives 8 s. Attempt 0 would give 1 s.
    return std::pow(2.0f, float(std::clamp(attempt, 0, kMaxRetryExponent)));
}

void AdsManager::Report(AdsType type, State state, LocationTracking location,
                        const Tracking& tracking) const {
    if (TrackingManager* t = Tracker()) t->TrackAds(type, state, location, ParamsOf(tracking));
}

// Volume 1 gives back the player's own master volume.
void AdsManager::SetGlobalVolume(float volume) {
    // The factor scales the player's setting instead of replacing it: with a master volume of 0.6,
    // 0 gives silence and 1 gives 0.6 again. Without a mixer in the scene nothing changes.
    if (auto* mixer = SceneManager::FindFirstObjectOfType<Ombrix::Audio::MixerAudioManager>())
        mixer->ChangeMasterVolume(volume * Ombrix::Audio::AudioSettings::MasterVolume());
}

void AdsManager::EnterFullScreen() {
    // Must run before anything stops game time for the ad, or LeaveFullScreen would put the
    // stopped value back.
    currentTimescale = Time::timeScale;
    SetGlobalVolume(0.0f);
}

void AdsManager::LeaveFullScreen() {
    SetGlobalVolume(1.0f);
    // The time manager is preferred when there is one, so that the change goes through it;
    // otherwise the engine's scale is set directly.
    if (TimeManager::IsInstanceValid()) {
        TimeManager::Instance()->SetTimeScale(currentTimescale);
    } else {
        Time::timeScale = currentTimescale;
    }
}

void AdsManager::RetryLater(float seconds, void (AdsManager::*load)()) {
    // A routine is started only on an active object; on an inactive one this retry is dropped, not
    // postponed.
    if (sceneObject() && sceneObject()->activeInHierarchy())
        StartRoutine(CallAfterRealtime(seconds, this, load));
}

void AdsManager::ResetTimeShowInterstitial() {
    _lastTimeShowInterstitial = Time::timeAsDouble;
}

bool AdsManager::CanShowFull() {
    // The first check uses up the free pass whether or not an ad is shown afterwards, so call this
    // only when about to show one.
    if (!startAds) {
        startAds = true;
        return true;
    }
    // Stays 0 without remote tuning, which lets every check through.
    float interval = 0.0f;
    if (RemoteTuning::IsInstanceValid())
        interval = RemoteTuning::Instance()->GetApiInfor()->InterstitialInterval;
    // With an interval of 30 and the last interstitial at 100 s, a check at 120 s fails and one at
    // 130 s passes. Both times are game time, so time spent with the game stopped does not count.
    return Time::timeAsDouble - _lastTimeShowInterstitial >= interval;
}

void AdsManager::HideAdsBanner() {
    bannerLoaded = false;
    Ombrix::EventDispatcherExtension::PostEvent(this, EventID::BannerShowing, false);
}

void AdsManager::ShowAdsReward(Callback callback, LocationTracking, Tracking) {
    // Answers at once, so a caller waiting for the result is not left hanging. An empty callback
    // is allowed.
    if (callback) callback(false);
}

void AdsManager::ShowAdsInterstitial(Callback callback, LocationTracking, Tracking) {
    if (callback) callback(false);
}

// Banner.

void AdsManager::OnBannerLoaded() {
    bannerLoaded = true;
    Report(AdsType::banner, State::loaded, LocationTracking(mBannerPlaceID), bannerDictTracking);
}

void AdsManager::OnBannerLoadFailed() {
    bannerLoaded = false;
    Report(AdsType::banner, State::load_failed, LocationTracking(mBannerPlaceID), bannerDictTracking);
}

void AdsManager::OnBannerClicked() {
    Report(AdsType::banner, State::click, LocationTracking(mBannerPlaceID), bannerDictTracking);
}

// Interstitial.

void AdsManager::OnInterstitialImpression() {
    EnterFullScreen();
    retryAttempt = 0;
    // The cap is counted from the moment the ad appears, not from its close.
    ResetTimeShowInterstitial();
    Report(AdsType::interstitial, State::show_success, mInterPlaceID, interDictTracking);
    TrackBoth("Inter_Impression");
    TrackBoth("Ads_Impression");
    if (TrackingManager* t = Tracker()) {
        t->TrackAttributionEvent(AttributionAnalytics::Ads_Impression);
        t->TrackAttributionEvent(AttributionAnalytics::Inter_Impression);
    }
}

// Sound and time scale are restored before the callback runs, so a time scale set by the callback
// is not overwritten by the kept one.
void AdsManager::OnInterstitialClosed() {
    if (TrackingManager* t = Tracker()) t->CloseAdsEvent();
    LeaveFullScreen();
    LoadInterstitial();
    if (mInterstitialAdCallback) mInterstitialAdCallback(true);
    Report(AdsType::interstitial, State::close, mInterPlaceID, interDictTracking);
}

void AdsManager::OnInterstitialShowFailed() {
    if (TrackingManager* t = Tracker()) t->CloseAdsEvent();
    // Only the sound is put back. The kept time scale belongs to the last impression, and an ad
    // that failed to show may have had none, so restoring it could apply an old value.
    SetGlobalVolume(1.0f);
    ++retryAttempt;
    // Answers true just as a close does, so the argument does not prove that an ad was seen.
    if (mInterstitialAdCallback) mInterstitialAdCallback(true);
    RetryLater(RetryDelay(retryAttempt), &AdsManager::LoadInterstitial);
    Report(AdsType::interstitial, State::show_failed, mInterPlaceID, interDictTracking);
}

void AdsManager::OnInterstitialLoaded() {
    retryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailed() {
    // Counted before the delay is worked out, so the first failure after a load or an impression
    // waits 2 s, not 1 s.
    ++retryAttempt;
    RetryLater(RetryDelay(retryAttempt), &AdsManager::LoadInterstitial);
    Report(AdsType::interstitial, State::load_failed, mInterPlaceID, interDictTracking);
}

void AdsManager::OnInterstitialClicked() {
    TrackBoth("Inter_Click");
    TrackBoth("Ads_Click");
    Report(AdsType::interstitial, State::click, mInterPlaceID, interDictTracking);
}

// Rewarded video.

void AdsManager::OnRewardedImpression() {
    // Unlike the interstitial's impression, this one leaves the frequency cap's clock alone.
    EnterFullScreen();
    TrackBoth("Reward_Impression");
    TrackBoth("Ads_Impression");
    if (TrackingManager* t = Tracker()) {
        t->TrackAttributionEvent(AttributionAnalytics::Ads_Impression);
        t->TrackAttributionEvent(AttributionAnalytics::Reward_Impression);
    }
    Report(AdsType::rewarded, State::show_success, mRewardPlaceID, rewardDictTracking);
}

void AdsManager::OnRewardedRewarded() {
    Report(AdsType::rewarded, State::completed, mRewardPlaceID, rewardDictTracking);
    // Only records the reward; the caller hears of it from OnRewardedClosed.
    mHaveRewarded = true;
}

void AdsManager::OnRewardedClosed() {
    LeaveFullScreen();
    // Taken out of the field before the next load, so the delayed answer keeps its own callback
    // even if a new show fills the field meanwhile. The field is then set to null because a
    // moved-from std::function has no specified content.
    Callback callback = std::move(mRewardedAdCallback);
    mRewardedAdCallback = nullptr;
    if (sceneObject() && sceneObject()->activeInHierarchy()) {
        StartRoutine(InvokeAfterRealtime(kRewardCallbackDelay, std::move(callback), this));
    } else if (callback) {
        // No routine can run on an inactive object, so the answer goes out now, with the reward
        // flag as it stands.
        callback(mHaveRewarded);
    }
    LoadRewardAd();
    if (TrackingManager* t = Tracker()) t->CloseAdsEvent();
    Report(AdsType::rewarded, State::close, mRewardPlaceID, rewardDictTracking);
}

void AdsManager::OnRewardedShowFailed() {
    if (TrackingManager* t = Tracker()) t->CloseAdsEvent();
    Report(AdsType::rewarded, State::show_failed, mRewardPlaceID, rewardDictTracking);
    ++retryAttempt2;
    RetryLater(RetryDelay(retryAttempt2), &AdsManager::LoadRewardAd);
    SetGlobalVolume(1.0f);
    // The callback comes last and its field is already empty, so it may ask for another ad without
    // its new callback being wiped here.
    Callback callback = std::move(mRewardedAdCallback);
    mRewardedAdCallback = nullptr;
    if (callback) callback(false);
}

void AdsManager::OnRewardedLoadFailed() {
    // Load and show failures share this counter, apart from the interstitial's: a failed show
    // followed by a failed load waits 2 s and then 4 s longer than nothing, whatever the
    // interstitials do.
    ++retryAttempt2;
    RetryLater(RetryDelay(retryAttempt2), &AdsManager::LoadRewardAd);
    Report(AdsType::rewarded, State::load_failed, mRewardPlaceID, rewardDictTracking);
}

void AdsManager::OnRewardedClicked() {
    Report(AdsType::rewarded, State::click, mRewardPlaceID, rewardDictTracking);
}
