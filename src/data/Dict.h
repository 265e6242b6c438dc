#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Ombrix::Helper {

// One entry of a Dict's stored form.
template <class K, class V>
struct SerialKVPair {
    K key{};
    V value{};
};

// A dictionary that can be stored as JSON. The working form is a map that enumerates in insertion order;
// `list` is the stored form, rewritten from the map before writing and read back into the map after
// reading.
template <class K, class V>
class Dict {
public:
    using Entry = std::pair<K, V>;

    // The stored form; only meaningful around writing and reading (see SyncListFromMap, SyncMapFromList).
    std::vector<SerialKVPair<K, V>> list;

    Dict() = default;
    Dict(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Add(e.first, e.second);
    }

    // Adds a new key; a present key logs an error and changes nothing.
    void Add(const K& key, const V& value) {
        if (ContainsKey(key)) {
            Engine::Log::Error("The dictionary already contains the key " + KeyText(key));
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, value);
    }

    // The value of `key`, added with a fresh value when absent (the setter of the map).
    V& operator[](const K& key) {
        auto found = index_.find(key);
        if (found != index_.end()) return entries_[found->second].second;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }

    bool TryGetValue(const K& key, V& value) const {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        value = entries_[found->second].second;
        return true;
    }

    // Pointer to the value of `key`, or null.
    V* Find(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    const V* Find(const K& key) const { return const_cast<Dict*>(this)->Find(key); }

    // Removes `key`; the remaining entries keep their order.
    bool Remove(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        size_t at = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + std::ptrdiff_t(at));
        for (auto& slot : index_)
            if (slot.second > at) --slot.second;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    int Count() const { return int(entries_.size()); }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(entries_.size());
        for (const auto& e : entries_) values.push_back(e.second);
        return values;
    }

    // Enumeration in map order.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // Before writing: pair i becomes map entry i, and the list is cut to the map's entry count.
    void SyncListFromMap() {
        list.resize(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i) {
            list[i].key = entries_[i].first;
            list[i].value = entries_[i].second;
        }
    }

    // After reading: the map is refilled from the list in list order; a repeated key keeps its first value.
    void SyncMapFromList() {
        Clear();
        for (const auto& pair : list) {
            if (ContainsKey(pair.key)) continue;
            index_.emplace(pair.key, entries_.size());
            entries_.emplace_back(pair.key, pair.value);
        }
    }

    friend bool operator==(const Dict& a, const Dict& b) { return a.entries_ == b.entries_; }

private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>)
            return std::to_string(static_cast<std::underlying_type_t<K>>(key));
        else
            return Engine::detail::ToText(key);
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, size_t> index_;
};

}  // namespace Ombrix::Helper
