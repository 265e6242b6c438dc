#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

void ParticleSystem::Play(bool withChildren) {
    playing_ = true;
    if (!withChildren) return;
    for (auto* p : sceneObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (p != this) p->playing_ = true;
}

void ParticleSystem::Stop(bool withChildren) {
    playing_ = false;
    if (!withChildren) return;
    for (auto* p : sceneObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (p != this) p->playing_ = false;
}

void ParticleSystem::Clear(bool) {}

}  // namespace Ombrix::Engine
