#pragma once

#include <cstdint>
#include <string>

// Short counter texts ("1.5K") and clock texts ("01:02:03").
class AbbrevationUtility {
public:
    // Below 1000 in plain digits; else whole units, "." and one truncated decimal, and K, M or B.
    static std::string AbbreviateNumber(int32_t number);
    // "mm:ss", or "hh:mm:ss" from one hour on; each field at least two digits. A time that is not a finite
    // number reads as 0.
    static std::string AbbrevationTimeAuto(float time);
};
