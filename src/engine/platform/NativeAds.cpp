/*
 * Answers native ad requests without a network: every entry point forwards to one shared
 * AdRequestQueue, which holds the callbacks until a request is answered. Load puts a request in,
 * and FillOldest or FailOldest takes one out and calls the matching callback on the calling
 * thread. Ads travel as shared pointers, so RegisterView changes the same ad that the loaded
 * callback received.
 */
#include "engine/platform/NativeAds.h"

#include "engine/platform/AdRequestQueue.h"

namespace Ombrix::Engine {

namespace {
AdRequestQueue<NativeAds::Loaded, NativeAds::Failed>& Requests() {
    static AdRequestQueue<NativeAds::Loaded, NativeAds::Failed> requests;
    return requests;
}
}  // namespace

void NativeAds::Load(const std::string& unitId, Loaded loaded, Failed failed) {
    Requests().Ask(unitId, std::move(loaded), std::move(failed), kNoFill);
}

void NativeAds::RegisterView(const AdPtr& ad, const std::string& role) {
    if (ad) ad->registeredViews.push_back(role);
}

void NativeAds::HoldRequests(bool hold) {
    Requests().Hold(hold);
}

bool NativeAds::FillOldest(const std::string& headline) {
    AdRequestQueue<Loaded, Failed>::Request r;
    int id = 0;
    // False means nothing was waiting and no callback ran. TakeOldest also supplies the number
    // that becomes the ad's id.
    if (!Requests().TakeOldest(r, id)) return false;
    auto ad = std::make_shared<Ad>();
    ad->id = id;
    ad->unitId = r.unitId;
    ad->headline = headline;
    ad->callToAction = "Install";
    ad->advertiser = "Test advertiser";
    if (r.loaded) r.loaded(std::move(ad));
    return true;
}

bool NativeAds::FailOldest(const std::string& reason) {
    AdRequestQueue<Loaded, Failed>::Request r;
    int id = 0;
    if (!Requests().TakeOldest(r, id)) return false;
    if (r.failed) r.failed(reason);
    return true;
}

std::vector<std::string> NativeAds::PendingUnits() {
    return Requests().Pending();
}

std::vector<std::string> NativeAds::RequestedUnits() {
    return Requests().Requested();
}

void NativeAds::Reset() {
    Requests().Reset();
}

}  // namespace Ombrix::Engine
