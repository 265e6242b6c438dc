/*
 * Builds a dimming sheet and a card with three labels, then plays them in with tweens whose
 * handles the component keeps. The sheet sits on the root while the labels hang under the card, so
 * scaling the card pops its texts along and leaves the sheet at full size. Build leaves everything
 * inactive, and Show can be called again at any time because it resets each animated value first.
 * Hide only deactivates the object; OnDisable then ends the tweens.
 */
#include "presentation/boardart/GameOverCard.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "presentation/boardart/BoardSortingLayers.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::Ease;
using Ombrix::Engine::LoopType;
using Ombrix::Engine::SceneObject;
using Ombrix::Engine::TextRenderer;
using Ombrix::Engine::Tweens;
using Ombrix::Engine::Vector2;
using Ombrix::Engine::Vector3;

namespace {
constexpr int kDimOrder = 0;
constexpr int kCardOrder = 1;
constexpr int kTextOrder = 2;
constexpr float kCardWidth = 8.4f;
constexpr float kCardHeight = 6.2f;

TextRenderer* Label(SceneObject* parent, const char* name, Vector2 at, float size, Color color, Color outline,
                    float outlineWidth) {
    SceneObject* o = SceneObject::Create(name, parent->transform());
    o->transform()->SetLocalPosition(Vector3(at.x, at.y, 0.0f));
    auto* t = o->AddComponent<TextRenderer>();
    t->sortingLayer = BoardSortingLayers::kUI;
    t->orderInLayer = kTextOrder;
    t->style.font = Ombrix::Engine::TextStyle::kBoldFont;
    t->style.size = size;
    t->style.outlineWidth = outlineWidth;
    t->style.outlineColor = outline;
    t->color = color;
    return t;
}
}  // namespace

GameOverCard* GameOverCard::Build(Ombrix::Engine::Transform* parent, Vector2 viewSize) {
    SceneObject* root = SceneObject::Create("GameOverCard", parent);
    auto* self = root->AddComponent<GameOverCard>();

    auto* dim = root->AddComponent<ShapeArt>();
    dim->sortingLayer = BoardSortingLayers::kUI;
    dim->orderInLayer = kDimOrder;
    // One and a half times the view leaves a quarter of the view spare on each side: a 16 by 9
    // view gets a 24 by 13.5 sheet.
    dim->Rect({}, viewSize * 1.5f, Color::FromHex(0x2A1A3A));
    // The sheet's own colour is opaque and the see-through part lives in the tint's alpha, so
    // fading needs to change only that one number and never the pieces.
    dim->color = Color::White().WithAlpha(kDimAlpha);

    SceneObject* card = SceneObject::Create("Card", root->transform());
    auto* art = card->AddComponent<ShapeArt>();
    art->sortingLayer = BoardSortingLayers::kUI;
    art->orderInLayer = kCardOrder;
    const Vector2 size{kCardWidth, kCardHeight};
    art->RoundedRect({0.0f, -0.18f}, size, 0.7f, Color::FromHex(0x1A0F24, 0.3f));
    art->RoundedRectOutlined({}, size, 0.7f, Color::FromHex(0xFFF8EC), 0.14f, Color::FromHex(0xEDB77A));
    art->RoundedRect({0.0f, -0.55f}, {kCardWidth - 1.2f, 1.9f}, 0.5f, Color::FromHex(0xFCEBD2));
    // Ribbon across the top edge.
    const float ribbonY = kCardHeight * 0.5f - 0.1f;
    // The ribbon's centre is at y = 3.0 and the card's top edge at 3.1, so the ribbon's upper end
    // at 3.725 stands out above the card.
    art->RoundedRect({0.0f, ribbonY - 0.1f}, {kCardWidth - 0.6f, 1.5f}, 0.5f,
                     Color::FromHex(0xB9502E, 0.35f));
    art->RoundedRectOutlined({0.0f, ribbonY}, {kCardWidth - 0.6f, 1.45f}, 0.5f, Color::FromHex(0xFF8A5B),
                             0.1f, Color::FromHex(0xD4623A));
    art->RoundedRect({0.0f, ribbonY + 0.36f}, {kCardWidth - 1.4f, 0.3f}, 0.15f,
                     Color::FromHex(0xFFB08A, 0.8f));

    self->dim = dim;
    self->card = card->transform();
    self->title =
        Label(card, "Title", {0.0f, ribbonY}, 0.95f, Color::White(), Color::FromHex(0xB9502E), 0.09f);
    self->score =
        Label(card, "Score", {0.0f, -0.5f}, 1.5f, Color::FromHex(0x7A4424), Color::FromHex(0xFFFFFF), 0.08f);
    self->hint = Label(card, "Hint", {0.0f, -kCardHeight * 0.5f + 0.75f}, 0.55f, Color::FromHex(0xB07A4C),
                       Color::Clear(), 0.0f);
    root->SetActive(false);
    return self;
}

void GameOverCard::Show(const std::string& titleText, const std::string& scoreText,
                        const std::string& hintText) {
    if (auto* t = title.Get()) t->text = titleText;
    if (auto* t = score.Get()) t->text = scoreText;
    if (auto* t = hint.Get()) t->text = hintText;
    sceneObject()->SetActive(true);
    // A Show on a card that is already visible brings no OnDisable, so the old tweens must be
    // stopped here or they would write the same values as the new ones. On the first Show the
    // handles are still unassigned.
    KillTweens();

    if (ShapeArt* d = dim.Get()) {
        // The tween runs from the current alpha, so it has to be put back to 0 for the fade to be
        // seen again. The lambdas keep the raw pointer, which must stay valid while the tween
        // runs.
        d->color.a = 0.0f;
        dimTween_ =
            Tweens::To(
                this, [d] { return d->color.a; }, [d](float a) { d->color.a = a; }, kDimAlpha, kFadeTime)
                .SetEase(Ease::Linear)
                .SetUnscaled();
    }
    if (Ombrix::Engine::Transform* c = card.Get()) {
        // Zero scale hides the card during the delay. The pop starts at 0.15 s, halfway through
        // the fade, and ends at 0.55 s, after overshooting full size a little.
        c->SetLocalScale(Vector3::Zero());
        popTween_ =
            Tweens::Scale(c, 1.0f, kPopTime).SetEase(Ease::OutBack).SetDelay(kFadeTime * 0.5f).SetUnscaled();
    }
    if (TextRenderer* h = hint.Get()) {
        // An earlier pulse may have been killed halfway. Without this reset, a hint left at 0.5
        // would then swing only between 0.5 and 0.35.
        h->color.a = 1.0f;
        // Waits 0.7 s, until the card has landed, then falls to 0.35 and climbs back in 1.4 s per
        // round. It has no end of its own, so only KillTweens stops it.
        hintTween_ = Tweens::To(
                         this, [h] { return h->color.a; }, [h](float a) { h->color.a = a; }, 0.35f, 0.7f)
                         .SetEase(Ease::InOutSine)
                         .SetLoops(-1, LoopType::Yoyo)
                         .SetDelay(kFadeTime + kPopTime)
                         .SetUnscaled();
    }
}

void GameOverCard::Hide() {
    sceneObject()->SetActive(false);
}

void GameOverCard::OnDisable() {
    KillTweens();
}

void GameOverCard::KillTweens() {
    dimTween_.Kill();
    popTween_.Kill();
    hintTween_.Kill();
}
