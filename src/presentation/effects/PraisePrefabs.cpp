/*
 * Builds a praise effect from a style: the word with its glow, stars, two confetti systems and
 * twinkles. The four presets go through MakeStyle, and Build turns the chosen one into components
 * on the root. Stars are the main system of the pooled effect, while confetti and twinkles join
 * its child list. PraiseEffect receives the word, glow and their shared parent and animates them;
 * the style's amount scales the particle counts and its size the word, glow and twinkle area.
 */
#include "presentation/effects/PraisePrefabs.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/boardart/ShapeArt.h"
#include "presentation/effects/GlossyText.h"
#include "presentation/effects/ParticleRecipe.h"
#include "presentation/effects/PraiseEffect.h"
#include "presentation/effects/ScaledParticles.h"
#include "presentation/pooling/DisableEffect.h"
#include "presentation/pooling/VfxPooling.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::Curve;
using Ombrix::Engine::Gradient;
using Ombrix::Engine::ParticleShape;
using Ombrix::Engine::ParticleSystem;
using Ombrix::Engine::SceneObject;
using Ombrix::Engine::Vector2;

namespace {
// Stars come out from behind the glow and word, while confetti passes in front of both.
constexpr int kStarsOrder = 20;
constexpr int kGlowOrder = 21;
constexpr int kWordOrder = 22;
constexpr int kConfettiOrder = 23;

// Rounds to the nearest whole number but never below 1, so a small amount still emits something.
// Count(9, 0.8) is 7.2 and gives 7; Count(12, 0.8) is 9.6 and gives 10.
int Count(float base, float amount) {
    return std::max(1, int(std::lround(base * amount)));
}

ParticleSystem* Confetti(SceneObject& root, const char* name, Color from, Color to, float amount) {
    ParticleSystem* p = ParticleRecipe::OneShotChild(root, name, kConfettiOrder, ParticleShape::Square);
    ParticleRecipe::Burst(*p, Count(9, amount), Count(12, amount));
    p->emitRadius = 0.8f;
    p->direction = 90.0f;
    p->spread = 160.0f;
    p->startSpeed = {4.5f, 8.5f};
    p->drag = 2.2f;
    p->gravity = {0.0f, -7.0f};
    p->startSize = {0.16f, 0.26f};
    // A square looks the same after a quarter turn, so 0 to 90 degrees covers all its
    // orientations.
    p->startRotation = {0.0f, 90.0f};
    p->angularVelocity = {-520.0f, 520.0f};
    p->startLifetime = {0.9f, 1.4f};
    // Two colours per system is why four confetti colours need two systems.
    p->startColor = from;
    p->startColorTo = to;
    p->colorOverLifetime = ParticleRecipe::FadeOut(0.75f);
    return p;
}

}  // namespace

namespace {
PraisePrefabs::Style MakeStyle(const char* word, unsigned fill, unsigned gloss, unsigned outline,
                               unsigned accent, std::initializer_list<unsigned> confetti, float size,
                               float amount) {
    PraisePrefabs::Style s;
    s.word = word;
    s.fill = Color::FromHex(fill);
    s.gloss = Color::FromHex(gloss);
    s.outline = Color::FromHex(outline);
    s.accent = Color::FromHex(accent);
    // The list is read by position with no check of its length, so a caller must pass at least
    // four colours: the first two become one system's pair, the last two the other's.
    const unsigned* c = confetti.begin();
    s.confettiA = Color::FromHex(c[0]);
    s.confettiB = Color::FromHex(c[1]);
    s.confettiC = Color::FromHex(c[2]);
    s.confettiD = Color::FromHex(c[3]);
    s.size = size;
    s.amount = amount;
    return s;
}
}  // namespace

PraisePrefabs::Style PraisePrefabs::Nice() {
    return MakeStyle("Nice!", 0x7FD93F, 0xC6F58A, 0x2B6E1E, 0xFFF3A0,
                     {0x9BEA5A, 0xFFE066, 0x5EC8FF, 0xFFFFFF}, 1.3f, 0.8f);
}

PraisePrefabs::Style PraisePrefabs::Good() {
    return MakeStyle("Good!", 0x38B6FF, 0xA8E6FF, 0x1A4F9C, 0xE6F8FF,
                     {0x6FD3FF, 0xFFFFFF, 0xFFE066, 0xFF8FC8}, 1.3f, 0.9f);
}

PraisePrefabs::Style PraisePrefabs::Great() {
    return MakeStyle("Great!", 0xFFA41F, 0xFFE07A, 0xA9381A, 0xFFF1B8,
                     {0xFF8A3D, 0xFFE066, 0xFF6FA8, 0xFFFFFF}, 1.25f, 1.0f);
}

PraisePrefabs::Style PraisePrefabs::Fantastic() {
    // The longest word gets the smallest size, 1.05, and the highest amount, 1.35. It is the one
    // preset above the 1.2 limit in Build that adds a second star burst.
    return MakeStyle("Fantastic!", 0xFF4FA8, 0xFFB3DB, 0x7E1660, 0xFFE3F3,
                     {0xFF79C0, 0xFFE066, 0x7EE0FF, 0xB58BFF}, 1.05f, 1.35f);
}

void PraisePrefabs::Build(SceneObject& root, const Style& style) {
    auto* vfx = root.AddComponent<Ombrix::ObjectPool::VfxPooling>();
    root.AddComponent<ScaledParticles>();
    auto* praise = root.AddComponent<PraiseEffect>();

    // Stars flying out of the word.
    ParticleSystem* stars = ParticleRecipe::OneShot(root, kStarsOrder, ParticleShape::Star);
    // An amount of 1.35 makes this 14 to 18 stars, and the second burst adds 7 to 9.
    ParticleRecipe::Burst(*stars, Count(10, style.amount), Count(13, style.amount), 0.05f);
    // The biggest praise bursts twice.
    if (style.amount > 1.2f)
        ParticleRecipe::Burst(*stars, Count(5, style.amount), Count(7, style.amount), 0.3f);
    stars->emitRadius = 0.7f;
    stars->startSpeed = {3.0f, 6.5f};
    stars->drag = 3.0f;
    stars->gravity = {0.0f, -2.0f};
    stars->startSize = {0.35f, 0.7f};
    stars->startRotation = {0.0f, 72.0f};
    stars->angularVelocity = {-200.0f, 200.0f};
    // Even a star from the burst at 0.3 s is gone by 1.4 s, before the word has finished its 1.6 s
    // run.
    stars->startLifetime = {0.7f, 1.1f};
    stars->startColor = Color::FromHex(0xFFE066);
    stars->startColorTo = Color::White();
    stars->colorOverLifetime = ParticleRecipe::FadeOut(0.65f);
    // Stars pop to full size within the first 12% of life, stay large until 70%, then shrink away.
    stars->sizeOverLifetime = Curve{{0.0f, 0.2f}, {0.12f, 1.0f}, {0.7f, 0.8f}, {1.0f, 0.0f}};
    vfx->SetParticleSystem(stars);

    // The word, with a soft light behind it.
    SceneObject* wordRoot = SceneObject::Create("Word", root.transform());
    // Glow and text are both children of the word root, so the pop, turn and rise that
    // PraiseEffect applies there move them as one.
    SceneObject* glowObject = SceneObject::Create("Glow", wordRoot->transform());
    auto* glow = glowObject->AddComponent<ShapeArt>();
    glow->sortingLayer = BoardSortingLayers::kEffects;
    glow->orderInLayer = kGlowOrder;
    // The glow follows the word's size: 1.3 gives 2.86 by 0.975. The second ellipse, at 70% of
    // that, makes the middle brighter than the edge.
    float w = style.size * 2.2f, h = style.size * 0.75f;
    glow->Ellipse({}, {w, h}, style.accent.WithAlpha(0.35f));
    glow->Ellipse({}, {w * 0.7f, h * 0.7f}, Color::White().WithAlpha(0.4f));
    // PraiseEffect takes this colour's alpha as the glow's full strength and fades it; the
    // softness itself sits in the ellipses' alphas.
    glow->color = Color::White();

    SceneObject* textObject = SceneObject::Create("Text", wordRoot->transform());
    auto* text = textObject->AddComponent<GlossyText>();
    text->sortingLayer = BoardSortingLayers::kEffects;
    text->orderInLayer = kWordOrder;
    text->text = style.word;
    text->color = style.fill;
    text->glossColor = style.gloss;
    text->style.font = Ombrix::Engine::TextStyle::kBoldFont;
    text->style.size = style.size;
    // Outline and shadow are fractions of the size, so the word keeps its proportions in each
    // preset: at 1.3 the outline is 0.143 and the shadow drops by 0.13.
    text->style.outlineWidth = style.size * 0.11f;
    text->style.outlineColor = style.outline;
    text->style.shadowOffset = {0.0f, -style.size * 0.1f};
    text->style.shadowColor = style.outline.WithAlpha(0.55f);

    praise->word = text;
    // The English word doubles as the translation term, so changing a preset's word also changes
    // the key that is looked up.
    praise->term = style.word;
    praise->wordRoot = wordRoot->transform();
    praise->glow = glow;

    vfx->Childs().push_back(Confetti(root, "ConfettiA", style.confettiA, style.confettiB, style.amount));
    vfx->Childs().push_back(Confetti(root, "ConfettiB", style.confettiC, style.confettiD, style.amount));

    // Small twinkles that light up around the word a moment later.
    ParticleSystem* twinkles =
        ParticleRecipe::OneShotChild(root, "Twinkles", kStarsOrder, ParticleShape::Star);
    ParticleRecipe::Burst(*twinkles, Count(5, style.amount), Count(7, style.amount), 0.2f);
    ParticleRecipe::Burst(*twinkles, Count(3, style.amount), Count(5, style.amount), 0.5f);
    // The radius reaches well beyond the word, 2.6 for a size of 1.3, and the low speeds below let
    // twinkles light up almost in place.
    twinkles->emitRadius = style.size * 2.0f;
    twinkles->startSpeed = {0.1f, 0.5f};
    twinkles->startSize = {0.25f, 0.45f};
    twinkles->angularVelocity = {-90.0f, 90.0f};
    twinkles->startLifetime = {0.5f, 0.8f};
    // No fade is needed, because the size curve begins and ends at zero.
    twinkles->colorOverLifetime = Gradient::Constant(Color::White());
    twinkles->sizeOverLifetime = Curve{{0.0f, 0.0f}, {0.4f, 1.0f}, {1.0f, 0.0f}};
    vfx->Childs().push_back(twinkles);

    root.AddComponent<Ombrix::ObjectPool::DisableEffect>();
}
