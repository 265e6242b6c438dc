#pragma once

#include <string>

#include "data/Dict.h"
#include "data/ItemResourceInfo.h"

// The catalogue of reward and resource kinds: names and icons for the booster popup and the reward effects.
// Stored in content as {"listItemResource": {"list": [{"key": 1, "value": {...}}, ...]}}.
class ItemResourceData {
public:
    static constexpr const char* kContentPath = "ItemResourceData.json";

    Ombrix::Helper::Dict<ItemResourceType, ItemResourceInfo> listItemResource;

    // The entry of `type`, or null when the catalogue has none.
    const ItemResourceInfo* GetItemResourceInfo(ItemResourceType type) const {
        return listItemResource.Find(type);
    }

    // Reads the catalogue from content; a missing or malformed file is logged and gives an empty catalogue.
    static ItemResourceData Load(const std::string& path = kContentPath);
    // The catalogue read from content on first use.
    static const ItemResourceData& Get();
};
