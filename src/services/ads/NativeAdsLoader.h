#pragma once

#include <string>
#include <vector>

#include "engine/platform/NativeAds.h"
#include "engine/routine/Routine.h"
#include "frame/SingletonComponent.h"
#include "services/analytics/AnalyticID.h"

// Keeps one native ad ready for the panels: requests go through the unit ids in order, moving to the next
// id (after the last, the first) and trying again a second later after each failure. A panel takes the
// ad, and the next one is requested for the panel's place. The first request (for the main menu) waits
// until the ads have started. The service's answers are handed to the main
// thread. On the development host no service is asked: a panel always gets the placeholder.
class NativeAdsLoader : public Ombrix::SingletonComponent<NativeAdsLoader> {
public:
    using LocationTracking = Ombrix::Analytics::AnalyticID::LocationTracking;
    static constexpr float kRetrySeconds = 1.0f;

    bool nativeLoaded = false;
    Ombrix::Engine::NativeAds::AdPtr adNative;
    LocationTracking location = LocationTracking::main_menu;
    int currentNativeIndexID = 0;
    std::vector<std::string> ids{"net-pub-0000000000000000/native-unit1"};

    void Awake() override;
    void Start() override;

    void RequestNativeAd(LocationTracking where);
    // An ad waits for a panel (always on the development host, where the panel shows the placeholder).
    bool HasAd() const;
    // The waiting ad for a panel (null on the development host); the loader no longer counts it as loaded.
    Ombrix::Engine::NativeAds::AdPtr TakeAd();

    // The service's answers, on the main thread.
    void OnLoaded(Ombrix::Engine::NativeAds::AdPtr ad);
    void OnFailed(const std::string& reason);

private:
    static Ombrix::Engine::Routine FirstRequest(NativeAdsLoader* self);
    static Ombrix::Engine::Routine RequestLater(NativeAdsLoader* self, LocationTracking where);
    void Report(Ombrix::Analytics::AnalyticID::MonetizationState state, LocationTracking where) const;
};
