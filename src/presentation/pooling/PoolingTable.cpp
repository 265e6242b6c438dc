/*
 * Reads the pool table from JSON and finds kinds by name. SerializerTable does the shared loading
 * and walks the entries, while the function passed to it checks and fills the part specific to
 * pooling. The order of the paths is kept, as it becomes the variant order.
 */
#include "presentation/pooling/PoolingTable.h"

#include "frame/SerializerTable.h"

namespace Ombrix::ObjectPool {

namespace {
// Variants a kind may have; the shipped table gives each kind one.
constexpr size_t kMaxVariants = 64;
}  // namespace

const PoolSerializer* PoolingTable::Find(const std::string& key) const {
    return SerializerTable::Find(Serializers, key);
}

bool PoolingTable::FromJson(const nlohmann::json& json, PoolingTable& out, std::string& error) {
    return SerializerTable::Read(
        json, out.Serializers, error,
        [](const nlohmann::json& entry, PoolSerializer& s, const std::string& where, std::string& error) {
            // The order of the tests matters: operator[] on a const json requires the key to
            // exist, so contains comes before each access.
            if (!entry.contains("ItemPooling") || !entry["ItemPooling"].is_object() ||
                !entry["ItemPooling"].contains("resourcePaths") ||
                !entry["ItemPooling"]["resourcePaths"].is_array()) {
                error = where + " has no \"ItemPooling.resourcePaths\" list";
                return false;
            }
            const auto& paths = entry["ItemPooling"]["resourcePaths"];
            // An empty list and one of 65 are refused; 1 and 64 pass.
            if (paths.empty() || paths.size() > kMaxVariants) {
                error = where + " lists " + std::to_string(paths.size()) + " resource paths; 1 to " +
                        std::to_string(kMaxVariants) + " are allowed";
                return false;
            }
            for (const auto& path : paths) {
                if (!path.is_string()) {
                    error = where + " has a resource path that is not text";
                    return false;
                }
                // The type test above must come first, since get_ref throws when the value is not
                // a string.
                if (!SerializerTable::IsShortText(path) || path.get_ref<const std::string&>().empty()) {
                    error = where + " has an empty or overlong resource path";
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
