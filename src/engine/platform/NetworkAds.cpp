#include "engine/platform/NetworkAds.h"

#include <deque>
#include <mutex>

namespace Ombrix::Engine {

namespace {

struct Request {
    std::string unitId;
    NetworkAds::Loaded loaded;
    NetworkAds::Failed failed;
};

struct ServiceState {
    bool initialized = false;
    bool hold = false;
    int nextAd = 1;
    std::deque<Request> pending;
    std::vector<std::string> requested;
    int shows = 0;
    NetworkAds::AppOpenEvents lastShown;
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

ServiceState& State() {
    static ServiceState state;
    return state;
}

// Takes the oldest waiting request out under the lock; the answer runs outside it.
bool TakeOldest(Request& out, int& ad) {
    std::lock_guard guard(Lock());
    ServiceState& s = State();
    if (s.pending.empty()) return false;
    out = std::move(s.pending.front());
    s.pending.pop_front();
    ad = s.nextAd++;
    return true;
}

}  // namespace

void NetworkAds::Init(std::function<void()> completed) {
    {
        std::lock_guard guard(Lock());
        State().initialized = true;
    }
    if (completed) completed();
}

bool NetworkAds::IsInitialized() {
    std::lock_guard guard(Lock());
    return State().initialized;
}

void NetworkAds::LoadAppOpen(const std::string& unitId, Loaded loaded, Failed failed) {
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

void NetworkAds::ShowAppOpen(int, AppOpenEvents events) {
    std::lock_guard guard(Lock());
    ++State().shows;
    State().lastShown = std::move(events);
}

void NetworkAds::HoldRequests(bool hold) {
    std::lock_guard guard(Lock());
    State().hold = hold;
}

std::vector<std::string> NetworkAds::PendingUnits() {
    std::lock_guard guard(Lock());
    std::vector<std::string> units;
    for (const auto& r : State().pending) units.push_back(r.unitId);
    return units;
}

bool NetworkAds::FillOldest() {
    Request r;
    int ad = 0;
    if (!TakeOldest(r, ad)) return false;
    if (r.loaded) r.loaded(ad);
    return true;
}

bool NetworkAds::FailOldest(const std::string& reason) {
    Request r;
    int ad = 0;
    if (!TakeOldest(r, ad)) return false;
    if (r.failed) r.failed(reason);
    return true;
}

std::vector<std::string> NetworkAds::RequestedUnits() {
    std::lock_guard guard(Lock());
    return State().requested;
}

int NetworkAds::Shows() {
    std::lock_guard guard(Lock());
    return State().shows;
}

NetworkAds::AppOpenEvents NetworkAds::LastShownEvents() {
    std::lock_guard guard(Lock());
    return State().lastShown;
}

void NetworkAds::Reset() {
    std::lock_guard guard(Lock());
    State() = ServiceState();
}

}  // namespace Ombrix::Engine
