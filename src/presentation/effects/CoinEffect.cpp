/*
 * Plays three sequences side by side on each activation: a pop in scale, a fade, and a rise whose
 * last step switches the object off. All start in OnEnable and are killed in OnDisable, so a
 * reused object begins afresh.
 */
#include "presentation/effects/CoinEffect.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "presentation/pooling/BasePooling.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::Ease;
using Ombrix::Engine::TextRenderer;
using Ombrix::Engine::Tweens;
using Ombrix::Engine::Vector3;

void CoinEffect::SetText(int value) {
    TextRenderer* text = txtCoin.Get();
    if (!text) return;
    text->text = Ombrix::Engine::FormatText("+{0}", value);
}

void CoinEffect::Awake() {
    // txtCoin must be assigned by the time this runs, because the fade is bound to it here.
    fade_ = TextFade(txtCoin.Get());
}

float CoinEffect::Alpha() const {
    // Read from the text alone; SetAlpha() writes the same value to the coin.
    return fade_.Get();
}

void CoinEffect::SetAlpha(float alpha) {
    fade_.Set(alpha);
    if (auto* coin = imgCoin.Get()) coin->color.a = alpha;
}

void CoinEffect::OnEnable() {
    Ombrix::Engine::SceneObject* coin = objCoin.Get();
    if (!coin) return;
    coin->SetActive(true);
    Ombrix::Engine::Transform* moving = coin->transform();
    moving->SetLocalScale(Vector3::Zero());
    moving->SetLocalPosition(Vector3::Zero());

    sequence1_ = Tweens::NewSequence();
    sequence1_.Append(Tweens::Scale(moving, 1.1f, kPopTime).SetEase(Ease::Linear))
        .Append(Tweens::Scale(moving, 1.0f, kPopTime).SetEase(Ease::Linear))
        .SetTarget(this);

    // The last use ended at zero alpha. White restores the colours, and SetAlpha() must follow it,
    // or the effect would flash opaque.
    if (auto* text = txtCoin.Get()) text->color = Color::White();
    if (auto* image = imgCoin.Get()) image->color = Color::White();
    SetAlpha(0.0f);
    auto get = [this] { return Alpha(); };
    auto set = [this](float a) { SetAlpha(a); };
    sequence2_ = Tweens::NewSequence();
    sequence2_.Append(Tweens::To(this, get, set, 0.5f, kFadeInHalf).SetEase(Ease::Linear))
        .Append(Tweens::To(this, get, set, 1.0f, kFadeInFull).SetEase(Ease::Linear))
        .Append(Tweens::To(this, get, set, 0.0f, kFadeOut).SetEase(Ease::Linear))
        .SetTarget(this);

    sequence3_ = Tweens::NewSequence();
    // The rise ends at 0.1 + 0.75 = 0.85 seconds, just after the fade's 0.1 + 0.2 + 0.5 = 0.8, so
    // the effect is already invisible when it is switched off.
    sequence3_.AppendInterval(kRiseDelay)
        .Append(Tweens::LocalMoveY(moving, kRiseHeight, kRiseTime).SetEase(Ease::OutQuad))
        .AppendCallback([this] { DisableEffect(); })
        .SetTarget(this);
}

void CoinEffect::OnDisable() {
    sequence1_.Kill();
    sequence2_.Kill();
    sequence3_.Kill();
}

void CoinEffect::DisableEffect() {
    // A pooled object leaves through its pooling component; one without it is merely deactivated.
    if (auto* pooled = sceneObject()->GetComponent<Ombrix::ObjectPool::BasePooling>())
        pooled->Disable();
    else
        sceneObject()->SetActive(false);
}
