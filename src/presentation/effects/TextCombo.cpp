/*
 * Shows a combo count that pops in, fades and then returns to its pool. SetTextCombo supplies
 * sound and wording, while OnEnable starts separate scale and alpha sequences. The end of the
 * alpha sequence schedules the delayed switch-off.
 */
#include "presentation/effects/TextCombo.h"

#include "engine/locale/Localization.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/pooling/BasePooling.h"

using Ombrix::Engine::Ease;
using Ombrix::Engine::Ref;
using Ombrix::Engine::Routine;
using Ombrix::Engine::Tweens;

namespace {
// Switches the pooled object off (back to its queue) after `time` seconds.
Routine DelayDisable(Ref<TextCombo> self, float time) {
    // The object may be destroyed during the wait, so the reference is resolved only afterwards.
    co_await Ombrix::Engine::WaitForSeconds{time};
    TextCombo* combo = self.Get();
    if (!combo) co_return;
    if (auto* pooled = combo->sceneObject()->GetComponent<Ombrix::ObjectPool::BasePooling>())
        pooled->Disable();
    else
        combo->sceneObject()->SetActive(false);
}
}  // namespace

void TextCombo::SetTextCombo(int combo) {
    if (Ombrix::Audio::AudioManager::IsInstanceValid())
        Ombrix::Audio::AudioManager::Instance()->Shot(Ombrix::Audio::eSoundName::ComboText);
    localizeParamValue = std::to_string(combo);
    // The number and " COMBO", or the term "COMBO" with the number as "VALUE" where a language has it.
    using Ombrix::Engine::Localization;
    // For a combo of 5 the fallback reads "5 COMBO"; it stays when the current language lacks the
    // term.
    std::string shown = localizeParamValue + " COMBO";
    if (Localization::HasTerm(Localization::CurrentLanguage(), localizeTerm))
        shown = Localization::Translate(localizeTerm, {{"VALUE", localizeParamValue}});
    if (auto* text = textCombo.Get()) text->text = shown;
}

void TextCombo::Awake() {
    fade_ = TextFade(textCombo.Get());
}

void TextCombo::OnEnable() {
    // A switch-off still waiting from an earlier activation would otherwise cut this one short.
    delayDisable_.Stop();
    Ombrix::Engine::Transform* pop = content ? content.Get() : transform();
    pop->SetLocalScale(Ombrix::Engine::Vector3::Zero());
    sequence1_ = Tweens::NewSequence();
    // Overshoots to 1.1 and settles at 1, starting from the zero scale set above.
    sequence1_.Append(Tweens::Scale(pop, 1.1f, kGrowTime).SetEase(Ease::Linear))
        .Append(Tweens::Scale(pop, 1.0f, kSettleTime).SetEase(Ease::Linear))
        .SetTarget(this);

    if (auto* text = textCombo.Get()) text->color = Ombrix::Engine::Color::White();
    // Comes after the colour reset, which would otherwise put the alpha back to full.
    fade_.Set(0.0f);
    auto get = [this] { return fade_.Get(); };
    auto set = [this](float a) { fade_.Set(a); };
    sequence2_ = Tweens::NewSequence();
    sequence2_.Append(Tweens::To(this, get, set, 1.0f, kFadeInTime).SetEase(Ease::Linear))
        .Append(Tweens::To(this, get, set, 0.0f, kFadeOutTime).SetEase(Ease::Linear))
        .AppendCallback([this] { ScheduleDelayDisable(); })
        .SetTarget(this);
}

void TextCombo::OnDisable() {
    // Both sequences work on this object, and the second would still schedule a switch-off if it
    // ran to its end.
    sequence1_.Kill();
    sequence2_.Kill();
}

void TextCombo::ScheduleDelayDisable() {
    // Stopping the previous routine leaves at most one switch-off pending.
    delayDisable_.Stop();
    delayDisable_ = StartRoutine(DelayDisable(Ref<TextCombo>(this), kDelayDisable));
}
