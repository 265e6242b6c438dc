#pragma once

#include <string>
#include <vector>

// The sorting layers of the board scene, back to front. The board art and the effects draw on these.
class BoardSortingLayers {
public:
    // Sky, hills and orchard.
    static constexpr const char* kBackground = "Background";
    // The container, the aim line, the warning line and the cloud.
    static constexpr const char* kBoard = "Board";
    // Fruit bodies, the aimed fruit and the mascot.
    static constexpr const char* kFruit = "Fruit";
    // Merge bursts, praise, combo and coin texts and trails.
    static constexpr const char* kEffects = "Effects";
    // World-space overlays over the whole board (the game-over card).
    static constexpr const char* kUI = "UI";

    static std::vector<std::string> All();
    // Hands the list to the render system.
    static void Apply();
};
