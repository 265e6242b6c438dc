/*
 * Moves a small burst of UI images by hand. Create builds a fixed set of hidden pieces once, Play
 * throws that same set again from the centre, and Update moves and fades each piece until its
 * lifetime is over. A piece's active flag tells whether it is still in flight, and the burst ends
 * when none is left. Play may be called in mid-burst; it restarts all the pieces.
 */
#include "ui/lose/LoseConfetti.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/UIFactory.h"

using namespace Ombrix::Engine;

namespace {
constexpr unsigned kColors[] = {0xFF6B6B, 0xFFC93C, 0x7CB65A, 0x4FB3E8, 0xB06BE0, 0xFF9F43};
}

LoseConfetti* LoseConfetti::Create(UI::RectTransform* parent, Vector2 position, int count, bool stars,
                                   float pieceSize) {
    auto* root =
        UIFactory::Rect(stars ? "Sparkle" : "Confetti", parent, {0.5f, 0.5f}, position, {10.0f, 10.0f});
    auto* confetti = root->sceneObject()->AddComponent<LoseConfetti>();
    for (int i = 0; i < count; ++i) {
        Vector2 size = stars ? Vector2{pieceSize, pieceSize} : Vector2{pieceSize, pieceSize * 0.55f};
        auto* rt = UIFactory::Rect("Piece", root, {0.5f, 0.5f}, {}, size);
        Color color =
            stars ? Color::FromHex(0xFFE27A) : Color::FromHex(kColors[size_t(i) % std::size(kColors)]);
        UI::Image* image = UIFactory::Shape(rt, stars ? UI::ImageShape::Star : UI::ImageShape::RoundedRect,
                                            color, pieceSize * 0.15f);
        image->raycastTarget = false;
        if (stars) image->starInnerRatio = 0.45f;
        rt->sceneObject()->SetActive(false);
        Piece piece;
        piece.image = Ref<UI::Image>(image);
        confetti->pieces.push_back(piece);
    }
    return confetti;
}

float LoseConfetti::Next() {
    // A linear congruential step that relies on unsigned wrap-around. The weak low 8 bits are
    // dropped and the other 24 divided by 2^24, so the result is at least 0 and always below 1.
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 24);
}

void LoseConfetti::Play() {
    // Each piece takes its draws in a fixed order from here on, so one more Next() call changes
    // every later throw.
    state_ = seed * 2654435761u + 1u;
    playing_ = true;
    for (Piece& p : pieces) {
        UI::Image* image = p.image.Get();
        if (!image) continue;
        // With the defaults 90 and 120 the angles run from 30 to 150 degrees, an upward fan.
        float angle = (direction + (Next() - 0.5f) * spread) * 3.14159265f / 180.0f;
        float speed = minSpeed + (maxSpeed - minSpeed) * Next();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.spin = (Next() - 0.5f) * 900.0f;
        p.age = 0.0f;
        // Lifetimes lie between 70% and 100% of the setting, 1.12 to 1.6 seconds by default, so
        // pieces do not vanish together.
        p.lifetime = lifetime * (0.7f + 0.3f * Next());
        p.terminal = 250.0f + 450.0f * Next();
        p.phase = Next() * 6.2832f;
        auto* rt = dynamic_cast<UI::RectTransform*>(image->transform());
        rt->SetAnchoredPosition({});
        rt->SetLocalRotation(Next() * 360.0f);
        image->color = image->color.WithAlpha(1.0f);
        image->sceneObject()->SetActive(true);
    }
}

void LoseConfetti::Stop() {
    playing_ = false;
    for (Piece& p : pieces)
        if (UI::Image* image = p.image.Get()) image->sceneObject()->SetActive(false);
}

void LoseConfetti::OnDisable() {
    // Hides the pieces as well, or they would hang frozen in mid-air when the object is enabled
    // again.
    Stop();
}

void LoseConfetti::Update() {
    if (!playing_) return;
    float dt = Time::unscaledDeltaTime;
    bool any = false;
    for (Piece& p : pieces) {
        UI::Image* image = p.image.Get();
        if (!image || !image->sceneObject()->activeSelf()) continue;
        p.age += dt;
        if (p.age >= p.lifetime) {
            image->sceneObject()->SetActive(false);
            continue;
        }
        any = true;
        // Paper flutters: the fall is slowed as it speeds up.
        p.velocity.y -= gravity * dt;
        // Capped at 1: in a frame longer than two thirds of a second the factor would turn
        // negative and throw the piece back sideways.
        p.velocity.x *= 1.0f - std::min(1.0f, 1.5f * dt);
        if (p.velocity.y < -p.terminal) p.velocity.y = -p.terminal;
        // Added to this frame's step and not to the velocity, so the drag does not damp it and it
        // does not build up.
        float sway = std::sin(p.phase + p.age * 7.0f) * 120.0f;
        auto* rt = dynamic_cast<UI::RectTransform*>(image->transform());
        rt->SetAnchoredPosition(rt->anchoredPosition() + (p.velocity + Vector2{sway, 0.0f}) * dt);
        rt->SetLocalRotation(rt->localRotation() + p.spin * dt);
        float left = 1.0f - p.age / p.lifetime;
        // Opaque until the last third of its life, then fading: with 0.2 left the alpha is 0.6.
        image->color = image->color.WithAlpha(std::min(1.0f, left * 3.0f));
    }
    if (!any) playing_ = false;
}
