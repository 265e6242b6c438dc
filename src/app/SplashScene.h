#pragma once

// The splash scene: the start-up managers under the persistent root, the transition cover, and the splash
// screen with its character and loading label. It loads the game scene by itself.
class SplashScene {
public:
    static constexpr const char* kSceneName = "SPL";
    static void Register();
};
