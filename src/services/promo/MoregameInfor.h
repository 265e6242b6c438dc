#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One promoted game of the studio, as the tuning lists it.
struct MoregameInfor {
    // Name reported with the analytics events.
    std::string GameName;
    std::string IconLink;
    // The package id, or its store page (the store prefix followed by the package id).
    std::string GameLink;
    // Full-screen pictures, landscape and portrait.
    std::string FullLink;
    std::string FullPortraitLink;
    // Replaces the store page when not empty.
    std::string attributionLink;
    bool Portrait = false;
    // Preferred for the full-screen promotion.
    bool Feature = false;

    bool operator==(const MoregameInfor&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MoregameInfor, GameName, IconLink, GameLink, FullLink,
                                                FullPortraitLink, attributionLink, Portrait, Feature)

// The promoted games in the order of the tuning's list.
struct MoregameInfors {
    std::vector<MoregameInfor> Moregames;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MoregameInfors, Moregames)
