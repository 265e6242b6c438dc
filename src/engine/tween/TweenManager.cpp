#include "engine/tween/TweenManager.h"

namespace Ombrix::Engine {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Update(float, float) {}
void TweenManager::FixedUpdate(float) {}
void TweenManager::Clear() {}

}  // namespace Ombrix::Engine
