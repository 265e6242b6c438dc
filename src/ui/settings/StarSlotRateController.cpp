/*
 * Runs one star of a rating row, from building its shapes to animating it. Build stacks a clear
 * round hit area, the empty star, the sparkles and the lit star, which starts at scale 0. A press
 * only reports the index through onPressed; the star changes when its owner calls SetLit.
 * ResetStar assigns the index and returns to the unlit state without animation. Tweens on a part
 * are killed before it is changed, so an older animation cannot overwrite the new state.
 */
#include "ui/settings/StarSlotRateController.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;

namespace {
constexpr int kSparkles = 6;
}

// onPressed and index are read at the moment of the press, so both may be set or changed after
// Start. mainBtn, however, must be set before it.
void StarSlotRateController::Start() {
    if (UI::Button* b = mainBtn.Get())
        b->onClick.AddListener([this] {
            if (onPressed) onPressed(index);
        });
}

void StarSlotRateController::ResetStar(int32_t newIndex) {
    index = newIndex;
    isActive = false;
    if (UI::Image* star = selectedImage.Get()) {
        Tweens::Kill(star->transform());
        star->transform()->SetLocalScale(Vector3::Zero());
    }
    for (const auto& p : listParticleSelect)
        if (ParticleSystem* system = p.Get()) system->Stop();
    // Killing the tween also removes the step that would have hidden the sparkle at its end, so it
    // is hidden here.
    for (const auto& s : listSparkle)
        if (UI::Image* sparkle = s.Get()) {
            Tweens::Kill(sparkle->transform());
            sparkle->sceneObject()->SetActive(false);
        }
}

void StarSlotRateController::SetLit(bool lit) {
    // Without this check, a repeated SetLit(true) would shrink a lit star to 0 and replay the
    // whole effect.
    if (lit == isActive) return;
    isActive = lit;
    if (UI::Image* star = selectedImage.Get()) {
        Transform* t = star->transform();
        Tweens::Kill(t);
        if (lit) {
            t->SetLocalScale(Vector3::Zero());
            Tweens::Scale(t, 1.0f, kLightDuration).SetEase(Ease::OutBack).SetUnscaled();
        } else {
            // Starts from the current scale, so a star dimmed halfway through its growth shrinks
            // from there. Sparkles already in flight finish on their own.
            Tweens::Scale(t, 0.0f, kLightDuration).SetEase(Ease::InBack).SetUnscaled();
        }
    }
    for (const auto& p : listParticleSelect)
        if (ParticleSystem* system = p.Get()) lit ? system->Play() : system->Stop();
    if (lit) Sparkle();
}

void StarSlotRateController::Sparkle() {
    for (size_t i = 0; i < listSparkle.size(); ++i) {
        UI::Image* sparkle = listSparkle[i].Get();
        if (!sparkle) continue;
        auto* rt = sparkle->rectTransform();
        Tweens::Kill(rt);
        // The previous run left the sparkle hidden, at scale 0 and away from the centre, so all
        // three are restored.
        sparkle->sceneObject()->SetActive(true);
        rt->SetAnchoredPosition({0.0f, 0.0f});
        rt->SetLocalScale(Vector3::One());
        // Spreads the sparkles evenly, starting straight up. With six they go to 90, 150, 210,
        // 270, 330 and 390 degrees. For a slot of size 100 a sparkle is 22 wide and travels 22 *
        // 3.2 = 70.4, past the star's edge at 50.
        float angle = (90.0f + 360.0f * float(i) / float(listSparkle.size())) * 3.14159265f / 180.0f;
        float reach = rt->sizeDelta().x * 3.2f;
        UI::UITweens::AnchorPos(rt, {std::cos(angle) * reach, std::sin(angle) * reach}, 0.45f)
            .SetEase(Ease::OutQuad)
            .SetUnscaled();
        // The callback runs 0.45 seconds later, so it holds a Ref and checks it in case the image
        // is gone by then.
        Ref<UI::Image> keep(sparkle);
        Tweens::Scale(rt, 0.0f, 0.45f).SetEase(Ease::InQuad).SetUnscaled().OnComplete([keep] {
            if (UI::Image* s = keep.Get()) s->sceneObject()->SetActive(false);
        });
    }
}

StarSlotRateController* StarSlotRateController::Build(UI::RectTransform* parent, float x, float size) {
    auto* root = F::Rect("StarSlot", parent, {0.5f, 0.5f}, {x, 0.0f}, {size, size});
    // Invisible, but the only shape here that keeps its raycastTarget, so presses land on it and
    // not on the stars above.
    UI::Image* hit = F::Shape(root, UI::ImageShape::Circle, Color::Clear());
    auto* slot = root->sceneObject()->AddComponent<StarSlotRateController>();

    auto* emptyRect = F::Fill("Empty", root);
    UI::Image* empty =
        F::Shape(emptyRect, UI::ImageShape::Star, P::creamShade, 0.0f, size * 0.06f, P::woodLight);
    empty->starInnerRatio = 0.48f;
    empty->raycastTarget = false;
    for (int i = 0; i < kSparkles; ++i) {
        auto* rt = F::Rect("Sparkle", root, {0.5f, 0.5f}, {}, {size * 0.22f, size * 0.22f});
        UI::Image* sparkle = F::Shape(rt, UI::ImageShape::Star, P::gold);
        sparkle->starPoints = 4;
        sparkle->starInnerRatio = 0.35f;
        sparkle->raycastTarget = false;
        rt->sceneObject()->SetActive(false);
        slot->listSparkle.push_back(sparkle);
    }
    auto* litRect = F::Fill("Selected", root);
    UI::Image* lit = F::Shape(litRect, UI::ImageShape::Star, P::gold, 0.0f, size * 0.06f, P::goldDark);
    lit->starInnerRatio = 0.48f;
    lit->raycastTarget = false;
    auto* shine =
        F::Rect("Shine", litRect, {0.5f, 0.5f}, {-size * 0.1f, size * 0.1f}, {size * 0.16f, size * 0.1f});
    shine->SetLocalRotation(30.0f);
    F::Shape(shine, UI::ImageShape::Circle, Color::White().WithAlpha(0.6f))->raycastTarget = false;
    // Matches isActive being false at the start; the shine is a child and scales along.
    litRect->SetLocalScale(Vector3::Zero());
    slot->selectedImage = lit;

    auto* button = root->sceneObject()->AddComponent<UI::Button>();
    button->targetGraphic = hit;
    slot->mainBtn = button;
    return slot;
}
