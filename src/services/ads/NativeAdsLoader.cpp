/*
 * Keeps a native ad loaded for panels to take, rotating through a list of unit ids when loads
 * fail. Start waits for the ads to be set up and makes the first request; each answer is queued to
 * the main thread and ends in OnLoaded or OnFailed. A failure moves to the next id and schedules a
 * retry, while a success goes back to the first id. Panels check HasAd before TakeAd, and a new ad
 * needs another RequestNativeAd call.
 */
#include "services/ads/NativeAdsLoader.h"

#include "engine/core/Log.h"
#include "frame/MainThreadDispatcher.h"
#include "services/ads/API.h"
#include "services/ads/AdRevenue.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Analytics::TrackingManager;
using State = AnalyticID::MonetizationState;

void NativeAdsLoader::Awake() {
    SingletonComponent<NativeAdsLoader>::Awake();
    // A duplicate singleton stops here, before it reads any settings.
    if (isDuplicate()) return;
    nativeLoaded = false;
    auto settings = API::GetOmbrixSettings();
    // An empty list in the settings leaves the default ids in place.
    if (settings && !settings->networkNativeID.empty()) ids = settings->networkNativeID;
}

void NativeAdsLoader::Start() {
    if (!API::developmentHost) StartRoutine(FirstRequest(this));
}

// Nothing is asked of the service before the ads have started (after the consent, when asked for).
Routine NativeAdsLoader::FirstRequest(NativeAdsLoader* self) {
    // A missing API instance counts as not ready, so the wait also covers the time before it is
    // created.
    co_await WaitUntil{[] {
        API* api = API::TryInstance();
        return api && api->finishSetData;
    }};
    self->RequestNativeAd(LocationTracking::main_menu);
}

void NativeAdsLoader::Report(State state, LocationTracking where) const {
    if (TrackingManager* t = TrackingManager::TryInstance())
        t->TrackAds(AnalyticID::AdsType::native, state, where);
}

void NativeAdsLoader::RequestNativeAd(LocationTracking where) {
    location = where;
    if (API::developmentHost || ids.empty()) return;
    // An index that no longer fits the list, such as 3 with two ids, starts again from 0 instead
    // of reading past the end.
    if (currentNativeIndexID < 0 || currentNativeIndexID >= int(ids.size())) currentNativeIndexID = 0;
    Ref<NativeAdsLoader> self(this);
    NativeAds::Load(
        ids[size_t(currentNativeIndexID)],
        [self](NativeAds::AdPtr ad) {
            // The Ref is tested when the queued step runs, because the loader may be destroyed in
            // between.
            MainThreadDispatcher::Enqueue([self, ad] {
                if (NativeAdsLoader* l = self.Get()) l->OnLoaded(ad);
            });
        },
        [self](const std::string& reason) {
            MainThreadDispatcher::Enqueue([self, reason] {
                if (NativeAdsLoader* l = self.Get()) l->OnFailed(reason);
            });
        });
    Report(State::request, where);
}

void NativeAdsLoader::OnLoaded(NativeAds::AdPtr ad) {
    currentNativeIndexID = 0;
    Log::Info("Native ad loaded.");
    adNative = std::move(ad);
    nativeLoaded = adNative != nullptr;
    Report(State::loaded, location);
    if (adNative)
        adNative->paid = [](int64_t valueMicros, const std::string& currency) {
            // Captures only the amount and currency, so a payment can be recorded even after the
            // loader is gone.
            MainThreadDispatcher::Enqueue(
                [valueMicros, currency] { AdRevenue::NativePaid(valueMicros, currency); });
        };
}

void NativeAdsLoader::OnFailed(const std::string& reason) {
    Log::Info("Native ad failed to load: " + reason);
    // Wraps round at the end: with three ids, failures go 0, 1, 2 and then 0 again.
    if (!ids.empty()) currentNativeIndexID = (currentNativeIndexID + 1) % int(ids.size());
    Report(State::load_failed, location);
    // While the object is inactive no retry is scheduled, and loading resumes only with the next
    // RequestNativeAd.
    if (sceneObject()->activeInHierarchy()) StartRoutine(RequestLater(this, location));
}

Routine NativeAdsLoader::RequestLater(NativeAdsLoader* self, LocationTracking where) {
    co_await WaitForSecondsRealtime{kRetrySeconds};
    self->RequestNativeAd(where);
}

bool NativeAdsLoader::HasAd() const {
    return API::developmentHost || (nativeLoaded && adNative);
}

NativeAds::AdPtr NativeAdsLoader::TakeAd() {
    // Only the flag is cleared. The pointer stays until the next answer replaces it, but HasAd is
    // already false, so the same ad is not offered twice.
    nativeLoaded = false;
    return API::developmentHost ? nullptr : adNative;
}
