#include "engine/render/RenderSystem.h"

namespace Ombrix::Engine {

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

void RenderSystem::DrawFrame() {}

bool RenderSystem::SaveScreenshot(const std::string&) {
    return false;
}

}  // namespace Ombrix::Engine
