#pragma once

#include <cstdint>
#include <tuple>

#include "data/SaveJson.h"

namespace Ombrix::SaveData {

// The player's count of one booster and whether its tutorial was shown.
struct ItemResourceUserData {
    int32_t amount = 0;
    bool isTutorial = false;

    bool operator==(const ItemResourceUserData&) const = default;

    static constexpr auto Fields() {
        return std::make_tuple(MakeField("amount", &ItemResourceUserData::amount),
                               MakeField("isTutorial", &ItemResourceUserData::isTutorial));
    }
};

}  // namespace Ombrix::SaveData
