#pragma once

#include <string>

// Moments of booster play worth a picture: an ad placeholder counting down and done, coins in flight, the
// knife aimed, the plate flying, a shuffle, a lesson's hand, an unlimited booster on the bar.
class BoosterMoments {
public:
    // Frames a moment lasts before it is pictured.
    static constexpr int kSettleFrames = 20;
    // The moment now ("knife", "adReward"), or empty.
    static std::string Current();
    // The offer and the shop open over play and close back onto it.
    static bool IsSidePopup(const std::string& screen);
};
