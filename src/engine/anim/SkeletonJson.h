#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"

namespace Ombrix::Engine {

// Reads skeleton data from our JSON format (described at the top of SkeletonJson.cpp).
class SkeletonJson {
public:
    // Null, with an error naming `sourceName` and the reason, when the JSON does not describe a skeleton.
    static std::shared_ptr<const SkeletonData> Parse(const nlohmann::json& json,
                                                     const std::string& sourceName);
    // As above, without logging: the reason goes to `error`.
    static std::shared_ptr<const SkeletonData> Parse(const nlohmann::json& json,
                                                     const std::string& sourceName, std::string& error);
    // Parses a colour text "rrggbb" or "rrggbbaa"; false when it is not one.
    static bool ParseColor(const std::string& text, Color& out);
};

}  // namespace Ombrix::Engine
