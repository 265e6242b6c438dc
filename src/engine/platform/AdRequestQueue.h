#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Ombrix::Engine {

// The requests of an ad service that has no network: each fails at once with `noFill`, or, while a test
// holds them, waits in order until the test answers the oldest (from any thread). Thread-safe.
template <class Loaded, class Failed>
class AdRequestQueue {
public:
    struct Request {
        std::string unitId;
        Loaded loaded;
        Failed failed;
    };

    // Records the request; it then waits (held) or fails with `noFill` at once, outside the lock.
    void Ask(const std::string& unitId, Loaded loaded, Failed failed, const char* noFill) {
        {
            std::lock_guard guard(lock_);
            requested_.push_back(unitId);
            if (hold_) {
                pending_.push_back({unitId, std::move(loaded), std::move(failed)});
                return;
            }
        }
        if (failed) failed(noFill);
    }
    void Hold(bool hold) {
        std::lock_guard guard(lock_);
        hold_ = hold;
    }
    // Takes the oldest waiting request and gives it the next ad id; false when none waits. The caller
    // answers it outside the lock.
    bool TakeOldest(Request& out, int& id) {
        std::lock_guard guard(lock_);
        if (pending_.empty()) return false;
        out = std::move(pending_.front());
        pending_.pop_front();
        id = nextAd_++;
        return true;
    }
    std::vector<std::string> Pending() const {
        std::lock_guard guard(lock_);
        std::vector<std::string> units;
        for (const Request& r : pending_) units.push_back(r.unitId);
        return units;
    }
    // Unit ids asked for so far, in order.
    std::vector<std::string> Requested() const {
        std::lock_guard guard(lock_);
        return requested_;
    }
    void Reset() {
        std::lock_guard guard(lock_);
        hold_ = false;
        nextAd_ = 1;
        pending_.clear();
        requested_.clear();
    }

private:
    mutable std::mutex lock_;
    bool hold_ = false;
    int nextAd_ = 1;
    std::deque<Request> pending_;
    std::vector<std::string> requested_;
};

}  // namespace Ombrix::Engine
