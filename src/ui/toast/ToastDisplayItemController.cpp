/*
 * Builds a toast pill and runs its short life on one tween sequence: fade in while rising, hold,
 * fade out, deactivate. Build leaves the object inactive, so the caller activates it and then
 * calls ShowToast, which fills in the text and hands over to Open. Switching the object off, by
 * the last step of the sequence or from outside, ends in OnDisable, which drops the sequence.
 */
#include "ui/toast/ToastDisplayItemController.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "ui/kit/UIFactory.h"

using namespace Ombrix::Engine;

namespace {
constexpr Vector2 kPillSize{860.0f, 116.0f};
constexpr Color kPill = Color::FromHex(0x1E1E24, 0.86f);
constexpr Color kPillRim = Color::FromHex(0xFFFFFF, 0.14f);
}  // namespace

ToastDisplayItemController* ToastDisplayItemController::Build(UI::RectTransform* parent) {
    UI::RectTransform* root = UIFactory::Rect("Toast", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, kPillSize);
    SceneObject* o = root->sceneObject();
    auto* group = o->AddComponent<UI::CanvasGroup>();
    group->alpha = 0.0f;

    UI::RectTransform* shadow = UIFactory::Fill("Shadow", root);
    shadow->SetAnchoredPosition({0.0f, -6.0f});
    UIFactory::Shape(shadow, UI::ImageShape::RoundedRect, Color::FromHex(0x000000, 0.22f), kPillSize.y / 2);
    UI::RectTransform* face = UIFactory::Fill("Pill", root);
    UIFactory::Shape(face, UI::ImageShape::RoundedRect, kPill, kPillSize.y / 2, 2.0f, kPillRim);

    UI::RectTransform* label = UIFactory::Fill("Text", face, 0.0f);
    label->SetOffsetMin({48.0f, 12.0f});
    label->SetOffsetMax({-48.0f, -12.0f});
    auto* text = label->sceneObject()->AddComponent<UI::Text>();
    text->color = Color::White();
    text->fontSize = 44.0f;
    text->bestFit = true;
    text->minSize = 26.0f;
    text->maxSize = 44.0f;
    text->alignment = UI::TextAnchor::MiddleCenter;
    auto* localize = label->sceneObject()->AddComponent<UI::Localize>();

    auto* item = o->AddComponent<ToastDisplayItemController>();
    item->animator = Ref<UI::CanvasGroup>(group);
    item->toastText = Ref<UI::Text>(text);
    item->toastTextLocalize = Ref<UI::Localize>(localize);
    // Inactive also means free: ToastMgr::FreeItem hands out items that are not active.
    o->SetActive(false);
    return item;
}

void ToastDisplayItemController::ShowToast(const std::vector<std::string>& texts) {
    UI::Localize* localize = toastTextLocalize.Get();
    UI::Text* text = toastText.Get();
    if (texts.empty()) {
        if (localize) localize->SetTerm("");
        if (text) text->text.clear();
    } else if (localize) {
        // The parameter is in place before the term that may use it is set.
        if (texts.size() > 1) localize->SetParameter("VALUE", texts[1]);
        localize->SetTerm(texts[0]);
    }
    Open();
}

void ToastDisplayItemController::Open() {
    // A reopened item drops its running sequence first, or the older one would go on fading it and
    // switch it off during the new show.
    sequence_.Kill();
    auto* rect = dynamic_cast<UI::RectTransform*>(transform());
    UI::CanvasGroup* group = animator.Get();
    if (!rect || !group) return;
    rect->SetAnchoredPositionY(-kRise);
    group->alpha = 0.0f;
    sequence_ = Tweens::NewSequence();
    // Join runs the rise beside the first fade, so a toast lasts 0.25 + 1.6 + 0.35 = 2.2 seconds.
    // OutBack carries it slightly past its resting height before it settles.
    sequence_.Append(UI::UITweens::Fade(group, 1.0f, kOpenSeconds).SetEase(Ease::Linear))
        .Join(UI::UITweens::AnchorPosY(rect, 0.0f, kOpenSeconds).SetEase(Ease::OutBack))
        .AppendInterval(kHoldSeconds)
        .Append(UI::UITweens::Fade(group, 0.0f, kCloseSeconds).SetEase(Ease::Linear))
        .AppendCallback([this] { Disable(); })
        .SetUnscaled();
}

void ToastDisplayItemController::Disable() {
    sceneObject()->SetActive(false);
}

void ToastDisplayItemController::OnDisable() {
    // An item switched off halfway must not keep a sequence that would hide it again after its
    // reuse.
    sequence_.Kill();
}
