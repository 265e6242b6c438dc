#pragma once

#include <string>
#include <tuple>

#include "data/ItemResourceType.h"
#include "data/SaveJson.h"

// The name, icon and description of one kind of reward or resource.
struct ItemResourceInfo {
    std::string nameItem;
    ItemResourceType type = ItemResourceType::None;
    // Path of the icon image in content ("icons/coin.png").
    std::string icon;
    std::string detail;

    static constexpr auto Fields() {
        using Ombrix::SaveData::MakeField;
        return std::make_tuple(
            MakeField("nameItem", &ItemResourceInfo::nameItem), MakeField("type", &ItemResourceInfo::type),
            MakeField("icon", &ItemResourceInfo::icon), MakeField("detail", &ItemResourceInfo::detail));
    }
};
