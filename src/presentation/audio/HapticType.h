#pragma once

#include <cstdint>

namespace Ombrix::Audio {

// Strength of a vibration; Sort is the shortest.
enum class HapticType : int32_t {
    None = 0,
    Sort = 1,
    Medium = 2,
    Hard = 3,
};

}  // namespace Ombrix::Audio
