/*
 * Builds skeleton icons of fruit kinds, dresses them in a skin, and builds the done badge and
 * glow. Make gives an icon its place and scale but no skeleton, so it needs a Dress call before it
 * has a fruit to show. The two done marks are built hidden, and the object they return is the one
 * to activate.
 */
#include "ui/kit/FruitIcon.h"

#include "data/GameData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphicView.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;

std::string FruitIcon::SkinName(int skinId) {
    // Any negative id stands for the worn skin. Without player data that becomes 0, which gives
    // "S0".
    if (skinId < 0) skinId = GameData::IsInstanceValid() ? int(GameData::Instance()->SkinSelectedID()) : 0;
    return "S" + std::to_string(skinId);
}

void FruitIcon::Dress(SkeletonGraphic* icon, int idFruit, int skinId) {
    if (!icon) return;
    const AFruit* kind = FruitCatalog().Find(idFruit);
    if (!kind) return;
    float s = kind->numberScaleUI;
    // The scale is set before the asset check, so a kind without a skeleton asset still rescales
    // the icon while the previous skeleton stays.
    icon->transform()->SetLocalScale({s, s, s});
    if (kind->skeletonDataAsset.empty()) return;
    icon->dataPath = kind->skeletonDataAsset;
    // The order matters: the idle animation is looked up only after the skeleton has loaded, and a
    // skeleton without one is left without a looped animation.
    if (icon->SetSkeletonData(kind->skeletonDataAsset, {SkinName(skinId)}) && icon->HasAnimation("idle"))
        icon->state()->SetAnimation(0, "idle", true);
}

SkeletonGraphic* FruitIcon::Make(UI::RectTransform* parent, const char* name, float size) {
    auto* rt = UI::RectTransform::Create(name, parent);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({size, size});
    auto* icon = rt->sceneObject()->AddComponent<SkeletonGraphic>();
    // A fruit skeleton is about 2.6 units across.
    icon->unitScale = size / 2.6f;
    icon->unscaledTime = true;
    icon->startingAnimation = "idle";
    rt->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    return icon;
}

SceneObject* FruitIcon::DoneMark(UI::RectTransform* parent, float size, float x, float y) {
    using F = UIFactory;
    using P = UIPalette;
    auto* badge = F::Rect("Done", parent, {0.0f, 1.0f}, {x, y}, {size, size});
    F::Shape(badge, UI::ImageShape::Circle, P::leaf, 0.0f, size * 0.08f, P::woodDark)->raycastTarget = false;
    // The tick: a short stroke and a long one meeting low left of the centre.
    auto* shortStroke =
        F::Rect("Short", badge, {0.5f, 0.5f}, {-size * 0.13f, -size * 0.04f}, {size * 0.32f, size * 0.14f});
    shortStroke->SetLocalRotation(-45.0f);
    F::Shape(shortStroke, UI::ImageShape::RoundedRect, P::white, size * 0.07f)->raycastTarget = false;
    // For size 100 the short stroke's lower end lands near (-2, -15) and the long one's near (-9,
    // -16); the 14-unit thickness hides the gap between them.
    auto* longStroke =
        F::Rect("Long", badge, {0.5f, 0.5f}, {size * 0.08f, size * 0.04f}, {size * 0.52f, size * 0.14f});
    longStroke->SetLocalRotation(50.0f);
    F::Shape(longStroke, UI::ImageShape::RoundedRect, P::white, size * 0.07f)->raycastTarget = false;
    badge->sceneObject()->SetActive(false);
    return badge->sceneObject();
}

SceneObject* FruitIcon::DoneGlow(UI::RectTransform* parent, float size) {
    using F = UIFactory;
    using P = UIPalette;
    auto* glow = F::Rect("DoneEffect", parent, {0.5f, 0.5f}, {}, {size, size});
    F::Shape(glow, UI::ImageShape::Circle, P::gold.WithAlpha(0.45f))->raycastTarget = false;
    // The rays are a child of the glow, so they show and hide with it. At size 200 their rect is
    // 210 across and reaches 5 units past the disc on each side.
    auto* star = F::Rect("Rays", glow, {0.5f, 0.5f}, {}, {size * 1.05f, size * 1.05f});
    auto* rays = F::Shape(star, UI::ImageShape::Star, P::gold.WithAlpha(0.35f));
    rays->starInnerRatio = 0.62f;
    rays->raycastTarget = false;
    glow->sceneObject()->SetActive(false);
    return glow->sceneObject();
}
