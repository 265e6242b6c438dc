#pragma once

#include <string>

namespace Ombrix::Engine {

// Draws every renderer of the loaded scenes, by camera, layer and order.
class RenderSystem {
public:
    static RenderSystem& Get();
    void DrawFrame();
    // Writes the last drawn frame as PNG.
    bool SaveScreenshot(const std::string& path);
};

}  // namespace Ombrix::Engine
