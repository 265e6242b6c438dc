#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Ombrix::Engine {

// The app-open ad service of the platform (the ad network that also serves native ads). This platform has
// no ad network: initialisation completes at once and every request fails with "No fill". Like a real
// service it may answer on any thread; callers hand the answers to their own. Tests hold the requests and
// answer them themselves.
class NetworkAds {
public:
    static constexpr const char* kNoFill = "No fill";

    using Loaded = std::function<void(int ad)>;
    using Failed = std::function<void(const std::string& reason)>;
    // What a shown ad reports: opened, closed, could not be shown, and the paid value in micros of the
    // currency.
    struct AppOpenEvents {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(const std::string& message)> presentFailed;
        std::function<void(int64_t valueMicros, const std::string& currency)> paid;
    };

    static void Init(std::function<void()> completed);
    static bool IsInitialized();

    static void LoadAppOpen(const std::string& unitId, Loaded loaded, Failed failed);
    static void ShowAppOpen(int ad, AppOpenEvents events);

    // Tests: keep requests waiting instead of failing them; answer the oldest one (from any thread).
    static void HoldRequests(bool hold);
    static std::vector<std::string> PendingUnits();
    // Fills the oldest waiting request with a new ad id; false when none waits.
    static bool FillOldest();
    static bool FailOldest(const std::string& reason);
    // Unit ids asked for so far, in order.
    static std::vector<std::string> RequestedUnits();
    // Ads shown so far, and the events of the last one.
    static int Shows();
    static AppOpenEvents LastShownEvents();

    static void Reset();
};

}  // namespace Ombrix::Engine
