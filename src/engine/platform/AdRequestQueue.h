#pragma once

#include <cstddef>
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
    // A session retries for as long as it lasts: only the latest requests are remembered.
    static constexpr size_t kKeptRequests = 64;

    struct Request {
        std::string unitId;
        Loaded loaded;
        Failed failed;
    };

    // Records the request; it then waits (held) or fails with `noFill` at once, outside the lock.
    void Ask(const std::string& unitId, Loaded loaded, Failed failed, const char* noFill) {
        {
            std::lock_guard guard(lock_);
            if (requested_.size() == kKeptRequests) requested_.pop_front();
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
    // Unit ids asked for so far, in order: the last kKeptRequests of them.
    std::vector<std::string> Requested() const {
        std::lock_guard guard(lock_);
        return {requested_.begin(), requested_.end()};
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
    std::deque<std::string> requested_;
};

}  // namespace Ombrix::Engine
