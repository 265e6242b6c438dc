/*
 * Stands in for an app-open ad service with two separate pieces of shared state. Load requests go
 * through an AdRequestQueue, while the initialised flag, the show count and the last shown events
 * live in a ServiceState guarded by Lock(). Showing an ad only records its events; a caller gets
 * them from LastShownEvents and fires them itself.
 */
#include "engine/platform/NetworkAds.h"

#include <mutex>

#include "engine/platform/AdRequestQueue.h"

namespace Ombrix::Engine {

namespace {
AdRequestQueue<NetworkAds::Loaded, NetworkAds::Failed>& Requests() {
    static AdRequestQueue<NetworkAds::Loaded, NetworkAds::Failed> requests;
    return requests;
}

struct ServiceState {
    bool initialized = false;
    int shows = 0;
    NetworkAds::AppOpenEvents lastShown;
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Read or change this only while holding Lock(); the accessor takes no lock itself.
ServiceState& State() {
    static ServiceState state;
    return state;
}
}  // namespace

void NetworkAds::Init(std::function<void()> completed) {
    {
        std::lock_guard guard(Lock());
        State().initialized = true;
    }
    // Called after the guard's block has ended, because std::mutex is not recursive and a callback
    // that asks IsInitialized would otherwise lock it twice.
    if (completed) completed();
}

bool NetworkAds::IsInitialized() {
    std::lock_guard guard(Lock());
    return State().initialized;
}

void NetworkAds::LoadAppOpen(const std::string& unitId, Loaded loaded, Failed failed) {
    Requests().Ask(unitId, std::move(loaded), std::move(failed), kNoFill);
}

void NetworkAds::ShowAppOpen(int, AppOpenEvents events) {
    std::lock_guard guard(Lock());
    ++State().shows;
    State().lastShown = std::move(events);
}

void NetworkAds::HoldRequests(bool hold) {
    Requests().Hold(hold);
}

std::vector<std::string> NetworkAds::PendingUnits() {
    return Requests().Pending();
}

bool NetworkAds::FillOldest() {
    AdRequestQueue<Loaded, Failed>::Request r;
    int ad = 0;
    if (!Requests().TakeOldest(r, ad)) return false;
    if (r.loaded) r.loaded(ad);
    return true;
}

bool NetworkAds::FailOldest(const std::string& reason) {
    AdRequestQueue<Loaded, Failed>::Request r;
    int ad = 0;
    if (!Requests().TakeOldest(r, ad)) return false;
    if (r.failed) r.failed(reason);
    return true;
}

std::vector<std::string> NetworkAds::RequestedUnits() {
    return Requests().Requested();
}

int NetworkAds::Shows() {
    std::lock_guard guard(Lock());
    return State().shows;
}

NetworkAds::AppOpenEvents NetworkAds::LastShownEvents() {
    std::lock_guard guard(Lock());
    // Returns a copy, so the caller can run the callbacks without the lock, even while another ad
    // is shown.
    return State().lastShown;
}

void NetworkAds::Reset() {
    Requests().Reset();
    std::lock_guard guard(Lock());
    State() = ServiceState();
}

}  // namespace Ombrix::Engine
