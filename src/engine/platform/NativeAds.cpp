#include "engine/platform/NativeAds.h"

#include <deque>
#include <mutex>

namespace Ombrix::Engine {

namespace {

struct Request {
    std::string unitId;
    NativeAds::Loaded loaded;
    NativeAds::Failed failed;
};

struct ServiceState {
    bool hold = false;
    int nextAd = 1;
    std::deque<Request> pending;
    std::vector<std::string> requested;
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

ServiceState& State() {
    static ServiceState state;
    return state;
}

bool TakeOldest(Request& out, int& id) {
    std::lock_guard guard(Lock());
    ServiceState& s = State();
    if (s.pending.empty()) return false;
    out = std::move(s.pending.front());
    s.pending.pop_front();
    id = s.nextAd++;
    return true;
}

}  // namespace

void NativeAds::Load(const std::string& unitId, Loaded loaded, Failed failed) {
    {
        std::lock_guard guard(Lock());
        ServiceState& s = State();
        s.requested.push_back(unitId);
        if (s.hold) {
            s.pending.push_back({unitId, std::move(loaded), std::move(failed)});
            return;
        }
    }
    if (failed) failed(kNoFill);
}

void NativeAds::RegisterView(const AdPtr& ad, const std::string& role) {
    if (ad) ad->registeredViews.push_back(role);
}

void NativeAds::HoldRequests(bool hold) {
    std::lock_guard guard(Lock());
    State().hold = hold;
}

bool NativeAds::FillOldest(const std::string& headline) {
    Request r;
    int id = 0;
    if (!TakeOldest(r, id)) return false;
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
    Request r;
    int id = 0;
    if (!TakeOldest(r, id)) return false;
    if (r.failed) r.failed(reason);
    return true;
}

std::vector<std::string> NativeAds::PendingUnits() {
    std::lock_guard guard(Lock());
    std::vector<std::string> units;
    for (const auto& r : State().pending) units.push_back(r.unitId);
    return units;
}

std::vector<std::string> NativeAds::RequestedUnits() {
    std::lock_guard guard(Lock());
    return State().requested;
}

void NativeAds::Reset() {
    std::lock_guard guard(Lock());
    State() = ServiceState();
}

}  // namespace Ombrix::Engine
