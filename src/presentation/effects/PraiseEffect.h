#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Sequence.h"
#include "presentation/boardart/ShapeArt.h"
#include "presentation/effects/TextFade.h"

// The big praise word of a long combo ("Great!"): on each activation it pops in with a slight turn, rests,
// then grows a little, rises and fades out, all within the 2 s the board keeps it. The burst of stars
// around it are the effect's particle systems. Game time.
class PraiseEffect : public Ombrix::Engine::Component {
public:
    static constexpr float kPopTime = 0.42f;
    static constexpr float kHoldTime = 0.8f;
    static constexpr float kOutTime = 0.38f;
    static constexpr float kStartTurn = -12.0f;  // degrees

    Ombrix::Engine::Ref<Ombrix::Engine::TextRenderer> word;
    // The word's term, shown in the current language each time the effect plays.
    std::string term;
    // The child that carries the word (and the glow behind it) and pops.
    Ombrix::Engine::Ref<Ombrix::Engine::Transform> wordRoot;
    // A soft light behind the word; fades with it.
    Ombrix::Engine::Ref<ShapeArt> glow;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The word's alpha (the glow follows it).
    float alpha() const { return fade_.Get(); }
    const Ombrix::Engine::Sequence& sequence() const { return sequence_; }

private:
    void SetAlpha(float alpha);

    TextFade fade_;
    float glowAlpha_ = 1.0f;
    Ombrix::Engine::Sequence sequence_;
};
