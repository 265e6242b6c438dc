/*
 * Copies one entry of a per-language table onto a particle system. Awake and the language event
 * refresh idLanguage, and ApplyMaterial works from that stored index alone, so the index has to be
 * read before the look is applied.
 */
#include "ui/kit/ParticleEffectLocalize.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/kit/LanguageChoice.h"

using Ombrix::EventDispatcherExtension;

void ParticleEffectLocalize::Awake() {
    idLanguage = LanguageChoice::Current();
}

void ParticleEffectLocalize::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::CheckLanguage,
                                               &ParticleEffectLocalize::CheckLanguageEventRegisterListener);
    listening_ = true;
}

void ParticleEffectLocalize::OnEnable() {
    ApplyMaterial();
}

void ParticleEffectLocalize::OnDestroy() {
    // Only Start sets this flag, so a component destroyed before Start has no registration to
    // remove.
    if (!listening_) return;
    EventDispatcherExtension::RemoveListener(this, EventID::CheckLanguage,
                                             &ParticleEffectLocalize::CheckLanguageEventRegisterListener);
    listening_ = false;
}

void ParticleEffectLocalize::CheckLanguageEventRegisterListener(Ombrix::Engine::Component*,
                                                                const Ombrix::EventPayload*) {
    idLanguage = LanguageChoice::Current();
    ApplyMaterial();
}

void ParticleEffectLocalize::ApplyMaterial() {
    Ombrix::Engine::ParticleSystem* renderer = rendererParticle.Get();
    if (!renderer) return;
    // With 2 materials, index 2 is already out of range. The renderer then keeps its previous
    // look. The size is cast to a signed type so that both comparisons are signed.
    if (idLanguage < 0 || idLanguage >= int32_t(listMaterialLocalize.size())) {
        Ombrix::Engine::Log::Warning("ParticleEffectLocalize: no material for language " +
                                     std::to_string(idLanguage) + " on " + sceneObject()->name);
        return;
    }
    const ParticleMaterial& material = listMaterialLocalize[size_t(idLanguage)];
    renderer->particleShape = material.shape;
    renderer->spriteImage = material.spriteImage;
    renderer->startColor = material.color;
}
