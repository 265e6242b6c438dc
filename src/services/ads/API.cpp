#include "services/ads/API.h"

#include "frame/EventDispatcher.h"
#include "frame/EventID.h"

// No ad network on this platform yet: nothing is ever shown and every callback hears "not shown".

bool API::CanShowInter() const {
    return adsConfigLoaded;
}
bool API::CanShowBanner() const {
    return adsConfigLoaded;
}
bool API::CanShowNative() const {
    return adsConfigLoaded;
}

void API::ShowBanner(BannerPosition, int, Tracking) {}
void API::HideBanner() {}

void API::ShowFull(OnClosed onClosed, Ombrix::Analytics::AnalyticID::LocationTracking, Tracking) {
    if (onClosed) onClosed(false);
}

void API::ShowReward(OnClosed onClosed, Ombrix::Analytics::AnalyticID::LocationTracking, Tracking) {
    if (onClosed) onClosed(false);
}

bool API::IsRewardLoaded() const {
    return false;
}
bool API::HasTurnOffInternet() const {
    return false;
}
