#pragma once

#include <array>
#include <cstdint>
#include <string>

// Animation names of the fruit skeleton.
struct Fruit_SkeletonData {
    static constexpr const char* drop_anim = "drop";
    static constexpr const char* die_anim = "die";
    static constexpr const char* happy_anim = "happy";
    static constexpr const char* sad_anim = "sad";
    static constexpr std::array<const char*, 2> suprise_anim = {"suprise", "satisfy"};
};

// Tags the board tests.
struct TagName {
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Player = "Player";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* Fruit = "Fruit";
    static constexpr const char* Ground = "Ground";
};

// Object layers of the board.
struct BoardLayers {
    static constexpr int Fruit = 8;
    static constexpr int Ground = 9;
    static constexpr int Wall = 10;
    static constexpr int Warning = 11;
};

// The skin a skeleton wears for a selected skin id: "S" and the id in decimal ("S0").
std::string SkinName(int32_t skinId);
