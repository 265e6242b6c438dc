#include "engine/render/RenderSystem.h"

namespace Ombrix::Engine {

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

void RenderSystem::DrawFrame() {}

}  // namespace Ombrix::Engine
