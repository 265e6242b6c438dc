#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Sequence.h"
#include "presentation/boardart/ShapeArt.h"
#include "presentation/effects/TextFade.h"

// The coin amount at a merge point ("+3" beside a coin), a pooled object (kind CoinEffect). Each
// activation pops the coin and text in, floats them up while they fade, and switches the effect off when
// the rise ends; everything on game time.
class CoinEffect : public Ombrix::Engine::Component {
public:
    // Timings, in seconds of game time.
    static constexpr float kPopTime = 0.1f;     // scale 0 -> 1.1, and again 1.1 -> 1
    static constexpr float kFadeInHalf = 0.1f;  // alpha 0 -> 0.5
    static constexpr float kFadeInFull = 0.2f;  // 0.5 -> 1
    static constexpr float kFadeOut = 0.5f;     // 1 -> 0
    static constexpr float kRiseDelay = 0.1f;
    static constexpr float kRiseTime = 0.75f;
    static constexpr float kRiseHeight = 2.5f;  // local units

    Ombrix::Engine::Ref<Ombrix::Engine::TextRenderer> txtCoin;
    Ombrix::Engine::Ref<ShapeArt> imgCoin;
    // The moving child that holds the coin and the text.
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> objCoin;

    // Shows "+<value>".
    void SetText(int value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const Ombrix::Engine::Sequence& popSequence() const { return sequence1_; }
    const Ombrix::Engine::Sequence& fadeSequence() const { return sequence2_; }
    const Ombrix::Engine::Sequence& riseSequence() const { return sequence3_; }

private:
    float Alpha() const;
    void SetAlpha(float alpha);
    void DisableEffect();

    TextFade fade_;
    Ombrix::Engine::Sequence sequence1_;
    Ombrix::Engine::Sequence sequence2_;
    Ombrix::Engine::Sequence sequence3_;
};
