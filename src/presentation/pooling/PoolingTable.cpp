#include "presentation/pooling/PoolingTable.h"

#include "frame/SerializerTable.h"

namespace Ombrix::ObjectPool {

const PoolSerializer* PoolingTable::Find(const std::string& key) const {
    return SerializerTable::Find(Serializers, key);
}

bool PoolingTable::FromJson(const nlohmann::json& json, PoolingTable& out, std::string& error) {
    return SerializerTable::Read(
        json, out.Serializers, error,
        [](const nlohmann::json& entry, PoolSerializer& s, const std::string& where, std::string& error) {
            if (!entry.contains("ItemPooling") || !entry["ItemPooling"].is_object() ||
                !entry["ItemPooling"].contains("resourcePaths") ||
                !entry["ItemPooling"]["resourcePaths"].is_array()) {
                error = where + " has no \"ItemPooling.resourcePaths\" list";
                return false;
            }
            for (const auto& path : entry["ItemPooling"]["resourcePaths"]) {
                if (!path.is_string()) {
                    error = where + " has a resource path that is not text";
                    return false;
                }
                s.ItemPooling.resourcePaths.push_back(path.get<std::string>());
            }
            return true;
        });
}

PoolingTable PoolingTable::Load(const std::string& resourcePath) {
    return SerializerTable::Load<PoolingTable>(resourcePath, "PoolingTable");
}

}  // namespace Ombrix::ObjectPool
