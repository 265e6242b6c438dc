#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"

namespace Ombrix::Engine {

// Filled in by the SDL platform layer.
bool Platform::Init(const EngineOptions&) {
    return true;
}
void Platform::Shutdown() {}
void Platform::PollEvents() {}

}  // namespace Ombrix::Engine
