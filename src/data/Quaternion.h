#pragma once

#include <tuple>

#include "data/SaveJson.h"

namespace Ombrix::SaveData {

// A stored rotation; zero when freshly made, like the engine's own plain records.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    bool operator==(const Quaternion&) const = default;

    static constexpr auto Fields() {
        return std::make_tuple(MakeField("x", &Quaternion::x), MakeField("y", &Quaternion::y),
                               MakeField("z", &Quaternion::z), MakeField("w", &Quaternion::w));
    }
};

}  // namespace Ombrix::SaveData
