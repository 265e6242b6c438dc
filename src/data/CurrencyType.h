#pragma once

#include <cstdint>

// The player's currencies.
enum class CurrencyType : int32_t {
    None = 0,
    Coin = 1,
    Diamond = 2,
};
