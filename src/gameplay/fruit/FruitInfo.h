#pragma once

#include <string>
#include <vector>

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

    // Reads the catalogue from content; logs and returns an empty catalogue when it is missing or malformed.
    static FruitInfo Load(const std::string& path = kContentPath);
};
