#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ads/MediationType.h"

// One placement's ad unit ids.
struct AdsIdsGroup {
    std::string placement;
    std::vector<std::string> adsIds;
};

// The game's service settings, read from the content file "OmbrixSettings.json". Missing members keep
// their defaults; a damaged file is logged and reads as all defaults.
struct OmbrixSettings {
    static constexpr const char* kFile = "OmbrixSettings.json";

    std::string mediationAppKey;
    bool mixNetworkAndMediation = true;
    std::vector<AdsIdsGroup> networkAppOpenID;
    std::vector<std::string> networkNativeID;
    std::string attributionAppToken;
    // Which kind of ad service this build is set up for; nothing branches on it.
    MediationType mediationType = MediationType::Mediation;

    // Null when the file is missing or damaged.
    static std::shared_ptr<OmbrixSettings> Load();
};
