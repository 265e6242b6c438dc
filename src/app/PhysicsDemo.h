#pragma once

// The engine's sample scene: circles of several sizes drop into a box; each landing pops a label.
class PhysicsDemo {
public:
    static constexpr const char* kSceneName = "PhysicsDemo";
    static void Register();
};
