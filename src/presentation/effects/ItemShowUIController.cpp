/*
 * Builds the pooled reward visuals and runs the token's colouring, fades and return to the pool.
 * Two of the three builders attach a controller, and Token then creates the images and stores
 * their references in it. SetIcon, FadeInEffect and SetEffectMoveDone work through those
 * references. A finished effect goes through MoveDone, which restores scale and alpha before
 * switching the object off, so the next use starts from a plain state.
 */
#include "presentation/effects/ItemShowUIController.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/boardart/ShapeArt.h"
#include "presentation/pooling/BasePooling.h"

using namespace Ombrix::Engine;

namespace {

// All measures derive from size, so one routine serves both prefabs: 84 gives an outline of 7.56,
// an inner ring 47.04 wide and a ring line of 5.04.
UI::Image* Token(SceneObject& o, float size, ItemShowUIController& controller) {
    auto* rect = o.UseTransform<UI::RectTransform>();
    rect->SetSizeDelta({size, size});
    auto* face = o.AddComponent<UI::Image>();
    face->shape = UI::ImageShape::Circle;
    face->outlineWidth = size * 0.09f;
    face->raycastTarget = false;
    auto* inner = UI::RectTransform::Create("Inner", rect);
    inner->SetSizeDelta({size * 0.56f, size * 0.56f});
    auto* ring = inner->sceneObject()->AddComponent<UI::Image>();
    ring->shape = UI::ImageShape::Circle;
    // The clear fill leaves just the outline visible, so the face shows through the middle.
    ring->color = Color::Clear();
    ring->outlineWidth = size * 0.06f;
    ring->raycastTarget = false;
    controller.rectTrans = Ref<UI::RectTransform>(rect);
    controller.displayImage = Ref<UI::Image>(face);
    controller.innerImage = Ref<UI::Image>(ring);
    // Must follow the assignments above, because SetIcon reaches the images through these
    // references.
    controller.SetIcon(ItemResourceType::Coin);
    return face;
}

void BuildIcon(SceneObject& o) {
    o.AddComponent<Ombrix::ObjectPool::BasePooling>();
    auto* controller = o.AddComponent<ItemShowUIController>();
    Token(o, 84.0f, *controller);
}

void BuildRow(SceneObject& o) {
    o.AddComponent<Ombrix::ObjectPool::BasePooling>();
    auto* controller = o.AddComponent<ItemShowUIController>();
    Token(o, 140.0f, *controller);
    auto* text = UI::RectTransform::Create("Value", o.transform());
    text->SetAnchoredPosition({0.0f, -110.0f});
    text->SetSizeDelta({300.0f, 90.0f});
    auto* label = text->sceneObject()->AddComponent<UI::Text>();
    label->fontSize = 64.0f;
    label->color = Color::White();
    label->outlineWidth = 6.0f;
    label->outlineColor = Color::FromHex(0x6E4225);
    controller->valueText = Ref<UI::Text>(label);
}

void BuildSprite(SceneObject& o) {
    o.AddComponent<Ombrix::ObjectPool::BasePooling>();
    auto* art = o.AddComponent<ShapeArt>();
    art->sortingLayer = "Fruit";
    art->orderInLayer = 50;
    art->CircleOutlined({}, 0.3f, Color::FromHex(0xFFC93C), 0.05f, Color::FromHex(0xC98B16));
}

}  // namespace

void ItemShowUIController::RegisterPrefabs() {
    PrefabRegistry::Register("Pool/ItemShowUIPrefab", Prefab{"ItemShowUIPrefab", BuildIcon});
    PrefabRegistry::Register("Pool/ItemRewardUIShow", Prefab{"ItemRewardUIShow", BuildRow});
    PrefabRegistry::Register("Pool/ItemShowSpritePrefab", Prefab{"ItemShowSpritePrefab", BuildSprite});
}

void ItemShowUIController::SetIcon(ItemResourceType type) {
    itemResourceType = type;
    // Coin keeps these initial colours; a kind that is neither Coin nor Diamond gets the cream
    // pair.
    Color face = Color::FromHex(0xFFC93C), rim = Color::FromHex(0xC98B16);
    if (type == ItemResourceType::Diamond) {
        face = Color::FromHex(0x6FD3F5);
        rim = Color::FromHex(0x2A8DB8);
    } else if (type != ItemResourceType::Coin) {
        face = Color::FromHex(0xFFF6E3);
        rim = Color::FromHex(0xB8773E);
    }
    if (UI::Image* image = displayImage.Get()) {
        image->color = face;
        image->outlineColor = rim;
    }
    if (UI::Image* ring = innerImage.Get()) ring->outlineColor = rim.WithAlpha(0.6f);
}

void ItemShowUIController::FadeInEffect(float time) {
    UI::Image* image = displayImage.Get();
    if (!image) return;
    image->color.a = 0.0f;
    // Unscaled, so the fade runs on while game time is stopped. The image is the tween's target,
    // which lets Tweens::Kill(image) in MoveDone and OnDisable end it.
    Tweens::To(
        image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 1.0f, time)
        .SetEase(Ease::Linear)
        .SetUnscaled();
}

void ItemShowUIController::SetEffectMoveDone(float endScale, float plusValue, bool effectMoveDone) {
    if (!effectMoveDone) {
        MoveDone();
        return;
    }
    // The two values add up: 1.0 and 0.2 grow the token to 1.2 in the same half second as the
    // fade. If there is no image, MoveDone below kills this tween again.
    Tweens::Scale(transform(), endScale + plusValue, 0.5f).SetEase(Ease::Linear).SetUnscaled();
    UI::Image* image = displayImage.Get();
    ItemShowUIController* self = this;
    if (!image) {
        MoveDone();
        return;
    }
    // The end of this fade, not of the scaling, finishes the effect.
    Tweens::To(
        image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUnscaled()
        .OnComplete([self] { self->MoveDone(); });
}

void ItemShowUIController::MoveDone() {
    // Tweens stop first, or one still running could overwrite the scale and alpha restored below.
    Tweens::Kill(transform());
    if (UI::Image* image = displayImage.Get()) {
        Tweens::Kill(image);
        image->color.a = 1.0f;
    }
    transform()->SetLocalScale(Vector3::One());
    if (auto* pooled = sceneObject()->GetComponent<Ombrix::ObjectPool::BasePooling>()) {
        pooled->Disable();
    } else {
        sceneObject()->SetActive(false);
    }
}

void ItemShowUIController::OnDisable() {
    // Covers an object switched off in the middle of an effect: the tween callbacks hold plain
    // pointers to the image and the controller.
    Tweens::Kill(transform());
    if (UI::Image* image = displayImage.Get()) Tweens::Kill(image);
}
