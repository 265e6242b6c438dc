/*
 * Holds the ad service's state in one object, reached through State() and shared by the static
 * methods. Init and InitAdQuality set flags that no other call here checks, so a banner may be
 * loaded or an interstitial counted before either. Reset puts everything back to its defaults.
 */
#include "engine/platform/AdMediation.h"

namespace Ombrix::Engine {

namespace {
struct MediationState {
    bool initialized = false;
    AdMediation::Banner banner;
    int interstitialRequests = 0;
    AdMediation::Callbacks callbacks;
    bool adQuality = false;
};
MediationState& State() {
    // Built on first use, so a call made during another file's static initialisation still finds
    // it constructed.
    static MediationState state;
    return state;
}
}  // namespace

void AdMediation::Init(const std::string& appKey, const std::vector<std::string>&,
                       std::function<void()> completed) {
    // With an empty key `completed` is not run either.
    if (appKey.empty()) return;
    // Set before the callback, which may already ask IsInitialized().
    State().initialized = true;
    if (completed) completed();
}

bool AdMediation::IsInitialized() {
    return State().initialized;
}

void AdMediation::LoadBanner(BannerSize size, BannerSide side) {
    Banner& b = State().banner;
    // `displayed` is left alone, so a banner shown before a reload stays shown.
    b.loaded = true;
    b.size = size;
    b.side = side;
}

void AdMediation::DisplayBanner() {
    State().banner.displayed = true;
}

void AdMediation::HideBanner() {
    State().banner.displayed = false;
}

void AdMediation::DestroyBanner() {
    // Clears `displayed` too: a banner loaded later stays hidden until DisplayBanner.
    State().banner = Banner();
}

const AdMediation::Banner& AdMediation::CurrentBanner() {
    return State().banner;
}

void AdMediation::LoadInterstitial() {
    ++State().interstitialRequests;
}

bool AdMediation::IsInterstitialReady() {
    return false;
}

void AdMediation::ShowInterstitial(const std::string&) {}

bool AdMediation::IsRewardedVideoReady() {
    return false;
}

void AdMediation::ShowRewardedVideo(const std::string&) {}

void AdMediation::OnApplicationPause(bool) {}

void AdMediation::SetCallbacks(Callbacks callbacks) {
    State().callbacks = std::move(callbacks);
}

const AdMediation::Callbacks& AdMediation::RegisteredCallbacks() {
    return State().callbacks;
}

void AdMediation::InitAdQuality(const std::string& appKey) {
    if (!appKey.empty()) State().adQuality = true;
}

bool AdMediation::IsAdQualityInitialized() {
    return State().adQuality;
}

int AdMediation::InterstitialRequests() {
    return State().interstitialRequests;
}

void AdMediation::Reset() {
    State() = MediationState();
}

}  // namespace Ombrix::Engine
