#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Ombrix::SerializerTable {

// The first entry with exactly this key.
template <class Entry>
const Entry* Find(const std::vector<Entry>& entries, const std::string& key) {
    for (auto& entry : entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

// Reads {"Serializers": [{"key": "...", ...}, ...]}. `readRest(json, entry, where, error)` fills the rest of
// an entry whose key is read; on any fault the list is emptied and `error` says where.
template <class Entry, class ReadRest>
bool Read(const nlohmann::json& json, std::vector<Entry>& out, std::string& error, ReadRest readRest) {
    out.clear();
    if (!json.is_object() || !json.contains("Serializers") || !json["Serializers"].is_array()) {
        error = "no \"Serializers\" list";
        return false;
    }
    const auto& list = json["Serializers"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& item = list[i];
        const std::string where = "entry " + std::to_string(i);
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) {
            error = where + " has no text \"key\"";
            out.clear();
            return false;
        }
        Entry entry;
        entry.key = item["key"].get<std::string>();
        if (!readRest(item, entry, where + " (" + entry.key + ")", error)) {
            out.clear();
            return false;
        }
        out.push_back(std::move(entry));
    }
    return true;
}

// A table from "<resourcePath>.json" in the content folder; empty (with a logged error) when the file is
// missing or damaged.
template <class Table>
Table Load(const std::string& resourcePath, const char* tableName) {
    Table table;
    auto json = Engine::Content::ReadJson(resourcePath + ".json");  // logs a missing or unparsable file
    if (!json) return table;
    std::string error;
    if (!Table::FromJson(*json, table, error)) {
        Engine::Log::Error(std::string(tableName) + ": " + resourcePath + " is damaged: " + error);
        table.Serializers.clear();
    }
    return table;
}

}  // namespace Ombrix::SerializerTable
