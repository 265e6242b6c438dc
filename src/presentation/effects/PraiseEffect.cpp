/*
 * Plays the praise word on each activation: OnEnable resets text, pose and alpha, then one
 * sequence pops, holds and fades it, 1.6 s in all. Word and glow fade together through SetAlpha.
 */
#include "presentation/effects/PraiseEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"

using Ombrix::Engine::Ease;
using Ombrix::Engine::Localization;
using Ombrix::Engine::TextRenderer;
using Ombrix::Engine::Tweens;
using Ombrix::Engine::Vector3;

void PraiseEffect::Awake() {
    fade_ = TextFade(word.Get());
    // The glow's own alpha is kept as its full strength, since SetAlpha overwrites the colour with
    // a scaled value.
    if (auto* g = glow.Get()) glowAlpha_ = g->color.a;
}

void PraiseEffect::SetAlpha(float alpha) {
    fade_.Set(alpha);
    if (auto* g = glow.Get()) g->color.a = glowAlpha_ * alpha;
}

void PraiseEffect::OnEnable() {
    if (TextRenderer* text = word.Get(); text && !term.empty()) text->text = Localization::Translate(term);
    Ombrix::Engine::Transform* pop = wordRoot ? wordRoot.Get() : transform();
    // The last run left the word enlarged, raised and transparent, so the pose and alpha are set
    // afresh.
    pop->SetLocalScale(Vector3::Zero());
    pop->SetLocalPosition(Vector3::Zero());
    pop->SetLocalRotation(kStartTurn);
    SetAlpha(1.0f);

    auto get = [this] { return alpha(); };
    auto set = [this](float a) { SetAlpha(a); };
    sequence_ = Tweens::NewSequence();
    // Joined tweens share the start of the one appended before them: the exit's fade, growth and
    // rise all begin at 1.22 s.
    sequence_.Append(Tweens::Scale(pop, 1.0f, kPopTime).SetEase(Ease::OutBack, 3.0f))
        .Join(Tweens::LocalRotate(pop, 0.0f, kPopTime).SetEase(Ease::OutBack, 2.0f))
        .AppendInterval(kHoldTime)
        .Append(Tweens::To(this, get, set, 0.0f, kOutTime).SetEase(Ease::InQuad))
        .Join(Tweens::Scale(pop, 1.18f, kOutTime).SetEase(Ease::OutQuad))
        .Join(Tweens::LocalMoveY(pop, 0.7f, kOutTime).SetEase(Ease::OutQuad))
        .SetTarget(this);
}

void PraiseEffect::OnDisable() {
    // The sequence's callbacks capture this object, so it must not outlive the activation.
    sequence_.Kill();
}
