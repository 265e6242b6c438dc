#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentFault.h"

namespace Ombrix::SerializerTable {

// Bounds of a sound table: the shipped ones list a few dozen short names.
constexpr size_t kMaxEntries = 1024;
constexpr size_t kMaxTextLength = 256;

// True when `value` is a text of at most kMaxTextLength characters.
inline bool IsShortText(const nlohmann::json& value) {
    return value.is_string() && value.get_ref<const std::string&>().size() <= kMaxTextLength;
}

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
    if (list.size() > kMaxEntries) {
        error = "more than " + std::to_string(kMaxEntries) + " entries";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& item = list[i];
        const std::string where = "entry " + std::to_string(i);
        if (!item.is_object() || !item.contains("key") || !IsShortText(item["key"])) {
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

// A table from "<resourcePath>.json" in the content folder. The game cannot run without it: a missing or
// damaged file raises a content fault and the table is empty.
template <class Table>
Table Load(const std::string& resourcePath, const char* tableName) {
    Table table;
    auto json = Engine::Content::ReadTable(resourcePath + ".json");  // raises on a missing or unparsable file
    if (!json) return table;
    std::string error;
    if (!Table::FromJson(*json, table, error)) {
        Engine::ContentFault::Raise(std::string(tableName) + ": " + resourcePath + " is damaged: " + error);
        table.Serializers.clear();
    }
    return table;
}

}  // namespace Ombrix::SerializerTable
