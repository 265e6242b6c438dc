#include "app/PhysicsDemo.h"

#include "engine/core/SceneManager.h"

void PhysicsDemo::Register() {
    Ombrix::Engine::SceneManager::Register(kSceneName, [](Ombrix::Engine::Scene&) {});
}
