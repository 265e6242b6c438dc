#pragma once

namespace Ombrix::Engine {

// Draws every renderer of the loaded scenes, by camera, layer and order.
class RenderSystem {
public:
    static RenderSystem& Get();
    void DrawFrame();
};

}  // namespace Ombrix::Engine
