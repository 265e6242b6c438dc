#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "frame/EventDispatcher.h"

// What a particle looks like in one language: its shape, picture (for sprite particles) and tint.
struct ParticleMaterial {
    Ombrix::Engine::ParticleShape shape = Ombrix::Engine::ParticleShape::Sprite;
    std::string spriteImage;
    Ombrix::Engine::Color color = Ombrix::Engine::Color::White();
};

// Gives a particle effect the look of the current language (a burst of words drawn in that language).
// The language is read when the component is created and again on every CheckLanguage from its first
// frame until it is destroyed; the look is applied when it is enabled and on each such event.
class ParticleEffectLocalize : public Ombrix::Engine::Component {
public:
    Ombrix::Engine::Ref<Ombrix::Engine::ParticleSystem> particle;
    // The system whose look changes.
    Ombrix::Engine::Ref<Ombrix::Engine::ParticleSystem> rendererParticle;
    // By language index.
    std::vector<ParticleMaterial> listMaterialLocalize;
    int32_t idLanguage = 0;

    void CheckLanguageEventRegisterListener(Ombrix::Engine::Component* sender,
                                            const Ombrix::EventPayload* payload);
    // Puts the look of `idLanguage` on the renderer.
    void ApplyMaterial();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
