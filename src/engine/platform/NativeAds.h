#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace Ombrix::Engine {

// The native ad service of the platform: a loader per unit id that answers with an ad (its texts and
// pictures) or a failure. This platform has no ad network: every request fails with "No fill". Answers
// may come on any thread. Tests hold the requests and answer them themselves.
class NativeAds {
public:
    static constexpr const char* kNoFill = "No fill";

    struct Ad {
        int id = 0;
        std::string unitId;
        std::string headline;
        std::string callToAction;
        std::string advertiser;
        Texture icon;
        Texture adChoices;
        std::vector<Texture> images;
        // Views the service watches for clicks and impressions, by role ("headline", "icon"...).
        std::vector<std::string> registeredViews;
        // The paid value in micros of the currency.
        std::function<void(int64_t valueMicros, const std::string& currency)> paid;
    };
    using AdPtr = std::shared_ptr<Ad>;
    using Loaded = std::function<void(AdPtr ad)>;
    using Failed = std::function<void(const std::string& reason)>;

    static void Load(const std::string& unitId, Loaded loaded, Failed failed);
    static void RegisterView(const AdPtr& ad, const std::string& role);

    // Tests: keep requests waiting; answer the oldest one (from any thread) with an ad of these texts.
    static void HoldRequests(bool hold);
    static bool FillOldest(const std::string& headline = "Test ad");
    static bool FailOldest(const std::string& reason);
    static std::vector<std::string> PendingUnits();
    // Unit ids asked for so far, in order.
    static std::vector<std::string> RequestedUnits();

    static void Reset();
};

}  // namespace Ombrix::Engine
