#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/fruit/AFruit.h"

// The fruit catalogue: one entry per kind, indexed by fruit id.
class FruitInfo {
public:
    static constexpr const char* kContentPath = "fruits.json";
    // Id of the knife booster's body; it has no catalogue entry.
    static constexpr int kKnifeId = 100;

    std::vector<AFruit> listInfoFruit;
    // Factor of the push given to a released fruit: (0, ForceDown x mass) as a force. Negative pushes down.
    float ForceDown = 0.0f;

    int Count() const { return int(listInfoFruit.size()); }
    const AFruit* Find(int id) const {
        return id >= 0 && id < Count() ? &listInfoFruit[size_t(id)] : nullptr;
    }

    // Most kinds a catalogue may hold: one per fruit body pool kind.
    static constexpr int kMaxKinds = 11;

    // Reads the catalogue from content. A missing or malformed one raises a content fault naming the file
    // and returns an empty catalogue.
    static FruitInfo Load(const std::string& path = kContentPath);
    // False, with `error` saying which entry and value, when `json` is not a sound catalogue: every id
    // 0, 1, 2, ... once, each kind a distinct fruit body pool kind, sizes, masses and forces in range.
    static bool FromJson(const nlohmann::json& json, FruitInfo& out, std::string& error);
};
