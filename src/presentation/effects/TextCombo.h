#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "presentation/effects/TextFade.h"

// The combo counter over the board ("2 COMBO"), a pooled object (kind TextComboFx) that the board hands
// out at the chain's next text position and returns after 1 s. Each activation pops the text in and fades
// it out on game time; if nothing returns it first it switches itself off 1 s after the fade.
class TextCombo : public Ombrix::Engine::Component {
public:
    // Localisation term of the text and the name of its parameter.
    static constexpr const char* kTermCombo = "COMBO";
    static constexpr const char* kParamValue = "VALUE";

    // Timings, in seconds of game time.
    static constexpr float kGrowTime = 0.3f;     // scale 0 -> 1.1
    static constexpr float kSettleTime = 0.15f;  // 1.1 -> 1
    static constexpr float kFadeInTime = 0.35f;
    static constexpr float kFadeOutTime = 0.25f;
    static constexpr float kDelayDisable = 1.0f;  // after the fade, then the object switches off

    Ombrix::Engine::Ref<Ombrix::Engine::TextRenderer> textCombo;
    // The child that carries the text and pops in; the pooled root keeps the scale it was handed out with.
    Ombrix::Engine::Ref<Ombrix::Engine::Transform> content;
    // What a localisation layer reads: the term and the value of its "VALUE" parameter.
    std::string localizeTerm = kTermCombo;
    std::string localizeParamValue;

    // Plays the combo sound and shows "<combo> COMBO".
    void SetTextCombo(int combo);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const Ombrix::Engine::Sequence& scaleSequence() const { return sequence1_; }
    const Ombrix::Engine::Sequence& fadeSequence() const { return sequence2_; }

private:
    void ScheduleDelayDisable();

    TextFade fade_;
    Ombrix::Engine::Sequence sequence1_;
    Ombrix::Engine::Sequence sequence2_;
    Ombrix::Engine::RoutineHandle delayDisable_;
};
