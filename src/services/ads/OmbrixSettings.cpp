/*
 * Reads the game's service settings from a JSON content file into a shared OmbrixSettings object.
 * Load checks the type of each member before using it, so one bad entry costs only that entry and
 * not the whole file. A null result means that no JSON object could be read.
 */
#include "services/ads/OmbrixSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

using namespace Ombrix::Engine;

namespace {

// A value of the wrong type reads as empty, just like a missing one, because get would throw on a
// mismatch.
std::string TextOf(const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Items that are not strings are skipped, so ["a", 5, "b"] gives two entries, and a value that is
// not an array gives none.
std::vector<std::string> TextsOf(const nlohmann::json& list) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (const auto& item : list)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

}  // namespace

std::shared_ptr<OmbrixSettings> OmbrixSettings::Load() {
    auto doc = Content::ReadJson(kFile);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        Log::Error(std::string(kFile) + " is not a JSON object");
        return nullptr;
    }
    auto settings = std::make_shared<OmbrixSettings>();
    settings->mediationAppKey = TextOf(*doc, "mediationAppKey");
    settings->attributionAppToken = TextOf(*doc, "attributionAppToken");
    if (auto it = doc->find("mixNetworkAndMediation"); it != doc->end() && it->is_boolean())
        settings->mixNetworkAndMediation = it->get<bool>();
    if (auto it = doc->find("mediationType"); it != doc->end() && it->is_number_integer()) {
        int64_t type = it->get<int64_t>();
        // The range is checked before the cast, so an unknown number such as 4 or -1 keeps the
        // default instead of becoming an unnamed enum value.
        if (type >= int64_t(MediationType::None) && type <= int64_t(MediationType::Mediation))
            settings->mediationType = MediationType(type);
    }
    if (auto it = doc->find("networkNativeID"); it != doc->end()) settings->networkNativeID = TextsOf(*it);
    if (auto it = doc->find("networkAppOpenID"); it != doc->end() && it->is_array()) {
        for (const auto& group : *it) {
            // Entries that are not objects are skipped, but a group without a placement or ids is
            // still added, with those parts empty.
            if (!group.is_object()) continue;
            AdsIdsGroup g;
            g.placement = TextOf(group, "placement");
            if (auto ids = group.find("adsIds"); ids != group.end()) g.adsIds = TextsOf(*ids);
            settings->networkAppOpenID.push_back(std::move(g));
        }
    }
    return settings;
}
