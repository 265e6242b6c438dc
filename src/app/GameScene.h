#pragma once

// The game's scene: persistent managers, camera, board, game flow.
class GameScene {
public:
    static constexpr const char* kSceneName = "GamePlay";
    static void Register();
};
