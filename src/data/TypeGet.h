#pragma once

#include <cstdint>

// How an item was obtained; reported, never decided on.
enum class TypeGet : int32_t {
    None = 0,
    Free = 1,
    Coin = 2,
    Diamond = 3,
    Ads = 4,
    Spin = 5,
};
