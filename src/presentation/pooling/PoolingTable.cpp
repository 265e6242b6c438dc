#include "presentation/pooling/PoolingTable.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Ombrix::ObjectPool {

const PoolSerializer* PoolingTable::Find(const std::string& key) const {
    for (auto& s : Serializers)
        if (s.key == key) return &s;
    return nullptr;
}

bool PoolingTable::FromJson(const nlohmann::json& json, PoolingTable& out, std::string& error) {
    out.Serializers.clear();
    if (!json.is_object() || !json.contains("Serializers") || !json["Serializers"].is_array()) {
        error = "no \"Serializers\" list";
        return false;
    }
    const auto& list = json["Serializers"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string where = "entry " + std::to_string(i);
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
            error = where + " has no text \"key\"";
            return false;
        }
        PoolSerializer s;
        s.key = entry["key"].get<std::string>();
        if (!entry.contains("ItemPooling") || !entry["ItemPooling"].is_object() ||
            !entry["ItemPooling"].contains("resourcePaths") ||
            !entry["ItemPooling"]["resourcePaths"].is_array()) {
            error = where + " (" + s.key + ") has no \"ItemPooling.resourcePaths\" list";
            return false;
        }
        for (const auto& path : entry["ItemPooling"]["resourcePaths"]) {
            if (!path.is_string()) {
                error = where + " (" + s.key + ") has a resource path that is not text";
                return false;
            }
            s.ItemPooling.resourcePaths.push_back(path.get<std::string>());
        }
        out.Serializers.push_back(std::move(s));
    }
    return true;
}

PoolingTable PoolingTable::Load(const std::string& resourcePath) {
    PoolingTable table;
    auto json = Engine::Content::ReadJson(resourcePath + ".json");  // logs a missing or unparsable file
    if (!json) return table;
    std::string error;
    if (!FromJson(*json, table, error)) {
        Engine::Log::Error("PoolingTable: " + resourcePath + " is damaged: " + error);
        table.Serializers.clear();
    }
    return table;
}

}  // namespace Ombrix::ObjectPool
