#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Ombrix::Engine {

class DrawContext;

// A picture that does not change, drawn once into a texture at the target's own pixel size and then shown
// from it (DrawContext::DrawCached). It is drawn again when its placement on the target changes (a new
// window size, a camera that moved) or after Invalidate. Two placements are kept, so that an off-screen
// picture of the scene (the loss snapshot) does not throw away the screen's.
class PictureCache {
public:
    void Invalidate();
    // Pictures drawn so far (each costs what drawing the pieces costs, and a read-back).
    int64_t makes() const { return makes_; }

private:
    friend class DrawContext;
    struct Entry {
        std::vector<uint32_t> key;  // the placement on the device's pixels, the target's size, and more
        bool made = false;
        Texture texture;
        int x = 0, y = 0;  // device pixels of its top-left
        bool opaque = false;
        int64_t lastUsed = 0;
    };
    Entry entries_[2];
    std::vector<uint32_t> key_;  // the one asked for, kept to spare allocations
    int64_t makes_ = 0;
    int64_t uses_ = 0;
};

}  // namespace Ombrix::Engine
