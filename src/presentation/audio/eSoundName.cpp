/*
 * Converts sound names to text and back through one array indexed by the enumeration value.
 */
#include "presentation/audio/eSoundName.h"

#include <array>

namespace Ombrix::Audio {

namespace {
// The position is the enumeration value, so the order must match eSoundName. A new sound needs an
// entry in both and a larger array size.
constexpr std::array<std::string_view, 34> kNames = {
    "None",
    "ButtonClick",
    "CollectCoin",
    "CollectDiamond",
    "CoinMove",
    "DiamondMove",
    "Tick",
    "Lose",
    "Victory",
    "SuccessReward",
    "FruitDrop",
    "Pop1",
    "Pop2",
    "Pop3",
    "Pop4",
    "NewFruit",
    "ComboText",
    "NewHighScore",
    "Firework",
    "CameraShot",
    "Congratulations",
    "NiceVoice",
    "FantasticVoice",
    "BlinkStar",
    "YahooVoice",
    "RateOpen",
    "GoodVoice",
    "GreatVoice",
    "Win",
    "SpendCoin",
    "KnifeHitWood",
    "ForkImpact",
    "CloseCustomNeed",
    "OpenCustomNeed",
};
}  // namespace

std::string_view ToString(eSoundName name) {
    // A negative value wraps to a huge size_t, so the single comparison below rejects it too.
    auto i = size_t(int32_t(name));
    return i < kNames.size() ? kNames[i] : std::string_view();
}

// An exact, case-sensitive scan: "Pop1" is found at index 11, which is eSoundName::Pop1.
std::optional<eSoundName> SoundNameFromString(std::string_view text) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == text) return eSoundName(int32_t(i));
    return std::nullopt;
}

// Built on the first call and shared afterwards.
const std::vector<eSoundName>& AllSoundNames() {
    static const std::vector<eSoundName> all = [] {
        std::vector<eSoundName> out;
        for (size_t i = 0; i < kNames.size(); ++i) out.push_back(eSoundName(int32_t(i)));
        return out;
    }();
    return all;
}

}  // namespace Ombrix::Audio
