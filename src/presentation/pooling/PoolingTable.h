#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "presentation/pooling/PoolSerializer.h"

namespace Ombrix::ObjectPool {

// The shipped table of kinds the manager's own table does not list, loaded from the content file
// "PoolingTable". A missing or damaged file raises a content fault and serves no kind.
struct PoolingTable {
    static constexpr const char* kResourcePath = "PoolingTable";

    std::vector<PoolSerializer> Serializers;

    // The first entry named `key`, or null.
    const PoolSerializer* Find(const std::string& key) const;

    static PoolingTable Load(const std::string& resourcePath = kResourcePath);
    // False, with `error` set, when `json` does not have the table's shape.
    static bool FromJson(const nlohmann::json& json, PoolingTable& out, std::string& error);
};

}  // namespace Ombrix::ObjectPool
