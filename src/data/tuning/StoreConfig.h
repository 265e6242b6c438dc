#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Store link, rate prompt and version check. A member missing from its JSON reads as zero, false or empty.
struct StoreConfig {
    std::string GooglePlayLinkGame;
    std::string AppStoreLinkGame;
    int32_t CountShowRate = 0;
    bool ForceUpdate = false;
    std::vector<std::string> ListVersion;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StoreConfig, GooglePlayLinkGame, AppStoreLinkGame,
                                                CountShowRate, ForceUpdate, ListVersion)
