#include "engine/core/Engine.h"

int main() {
    Ombrix::Engine::EngineOptions options;
    if (!Ombrix::Engine::Engine::Init(options)) return 1;
    Ombrix::Engine::Engine::RunFor(1.0f);
    Ombrix::Engine::Engine::Shutdown();
    return 0;
}
