#pragma once

#include <cstdint>

// The kind of a reward or resource.
enum class ItemResourceType : int32_t {
    None = 0,
    Coin = 1,
    Diamond = 2,
    Skin = 3,
    Heart = 4,
    Knife = 5,
    Fork = 6,
    Shuffle = 7,
    DestroyFruitBase = 8,
};
