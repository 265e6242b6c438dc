#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Ombrix::Audio {

// Sound effects, requested by name from the audio manager.
enum class eSoundName : int32_t {
    None = 0,
    ButtonClick = 1,
    CollectCoin = 2,
    CollectDiamond = 3,
    CoinMove = 4,
    DiamondMove = 5,
    Tick = 6,
    Lose = 7,
    Victory = 8,
    SuccessReward = 9,
    FruitDrop = 10,
    Pop1 = 11,
    Pop2 = 12,
    Pop3 = 13,
    Pop4 = 14,
    NewFruit = 15,
    ComboText = 16,
    NewHighScore = 17,
    Firework = 18,
    CameraShot = 19,
    Congratulations = 20,
    NiceVoice = 21,
    FantasticVoice = 22,
    BlinkStar = 23,
    YahooVoice = 24,
    RateOpen = 25,
    GoodVoice = 26,
    GreatVoice = 27,
    Win = 28,
    SpendCoin = 29,
    KnifeHitWood = 30,
    ForkImpact = 31,
    CloseCustomNeed = 32,
    OpenCustomNeed = 33,
};

// The enumeration name ("Pop1"); empty for a value without one.
std::string_view ToString(eSoundName name);
std::optional<eSoundName> SoundNameFromString(std::string_view text);
// Every named value, None included, in order.
const std::vector<eSoundName>& AllSoundNames();

}  // namespace Ombrix::Audio
