/*
 * Assembles the object trees for the two floating board texts. Each root gets the pooling
 * component and the effect component, while the visuals sit on children, so an effect can move or
 * scale them without touching the root. The builders end by handing those children to the effect
 * component.
 */
#include "presentation/effects/FloatingTextPrefabs.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/boardart/ShapeArt.h"
#include "presentation/effects/CoinEffect.h"
#include "presentation/effects/TextCombo.h"
#include "presentation/pooling/BasePooling.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::SceneObject;
using Ombrix::Engine::TextAlign;
using Ombrix::Engine::TextRenderer;
using Ombrix::Engine::TextStyle;
using Ombrix::Engine::Vector2;

namespace {
constexpr int kTextOrder = 40;

TextRenderer* BoldText(SceneObject& o, float size, Color outline, float outlineWidth) {
    auto* t = o.AddComponent<TextRenderer>();
    t->sortingLayer = BoardSortingLayers::kEffects;
    t->orderInLayer = kTextOrder;
    t->style.font = TextStyle::kBoldFont;
    t->style.size = size;
    t->style.outlineWidth = outlineWidth;
    t->style.outlineColor = outline;
    t->style.shadowOffset = {0.0f, -size * 0.09f};
    t->style.shadowColor = Color::FromHex(0x5A2A10, 0.35f);
    t->color = Color::White();
    return t;
}
}  // namespace

void FloatingTextPrefabs::BuildTextCombo(SceneObject& root) {
    root.AddComponent<Ombrix::ObjectPool::BasePooling>();
    auto* combo = root.AddComponent<TextCombo>();
    SceneObject* content = SceneObject::Create("Content", root.transform());
    TextRenderer* text = BoldText(*content, 0.78f, Color::FromHex(0xE8642C, 0.95f), 0.085f);
    text->text = "1 COMBO";
    combo->textCombo = text;
    // The effect gets the child's transform, not the root's.
    combo->content = content->transform();
}

// Shapes are added from back to front, and every offset and size is a fraction of the radius, so
// the coin keeps its look at any scale. At radius 0.3 the rim is 0.048 wide and the star's radius
// 0.12.
void FloatingTextPrefabs::DrawCoin(ShapeArt& art, float r) {
    const Color rim = Color::FromHex(0xC9801A), face = Color::FromHex(0xFFC93C);
    art.Circle({0.0f, -r * 0.12f}, r, Color::FromHex(0x8A4E0E, 0.35f));  // drop shadow
    art.CircleOutlined({}, r, face, r * 0.16f, rim);
    art.Ring({}, r * 0.64f, r * 0.1f, Color::FromHex(0xE89F22));
    art.Star({0.0f, -r * 0.02f}, r * 0.4f, Color::FromHex(0xF0A826), 0.0f, 5, 0.48f);
    art.Ellipse({-r * 0.34f, r * 0.38f}, {r * 0.3f, r * 0.16f}, Color::FromHex(0xFFFFFF, 0.75f), 35.0f);
}

void FloatingTextPrefabs::BuildCoinEffect(SceneObject& root) {
    root.AddComponent<Ombrix::ObjectPool::BasePooling>();
    auto* effect = root.AddComponent<CoinEffect>();
    SceneObject* coin = SceneObject::Create("Coin", root.transform());

    SceneObject* icon = SceneObject::Create("Icon", coin->transform());
    // With radius 0.3 the disc spans -0.64 to -0.04. The label is left-aligned from 0.02, so
    // longer amounts grow to the right, away from the coin.
    icon->transform()->SetLocalPosition({-0.34f, 0.0f, 0.0f});
    auto* art = icon->AddComponent<ShapeArt>();
    art->sortingLayer = BoardSortingLayers::kEffects;
    art->orderInLayer = kTextOrder;
    DrawCoin(*art, 0.3f);

    SceneObject* label = SceneObject::Create("Text", coin->transform());
    TextRenderer* text = BoldText(*label, 0.7f, Color::FromHex(0xB86B12, 0.95f), 0.075f);
    text->style.align = TextAlign::Left;
    text->offset = {0.02f, 0.0f};
    text->text = "+1";

    // CoinEffect does nothing on activation without objCoin; it scales and lifts that object,
    // carrying icon and label together.
    effect->objCoin = coin;
    effect->imgCoin = art;
    effect->txtCoin = text;
}
