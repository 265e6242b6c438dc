/*
 * Shows one skin's card according to the player data. SetupData stores the theme, dresses the
 * fruits and calls UpdateUI, which reads ownership and wearing afresh; only the chosen flag comes
 * from the caller. Nothing here listens for changes, so UpdateUI has to be called again after a
 * skin is bought or worn.
 */
#include "ui/skins/SkinShopSlotController.h"

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/kit/FruitIcon.h"

using namespace Ombrix::Engine;

bool SkinShopSlotController::Owned() const {
    GameData* data = GameData::TryInstance();
    return data && data->CheckSkinUnlock(IdSkin());
}

bool SkinShopSlotController::Worn() const {
    GameData* data = GameData::TryInstance();
    return data && Owned() && data->SkinSelectedID() == IdSkin();
}

void SkinShopSlotController::SetupData(const AThemeData& data) {
    // Stored first, because IdSkin reads the skin id from this copy.
    themeData = data;
    FruitIcon::Dress(fruit1Skeleton.Get(), 3, IdSkin());
    FruitIcon::Dress(fruit2Skeleton.Get(), 7, IdSkin());
    UpdateUI(false);
}

void SkinShopSlotController::UpdateUI(bool chosen) {
    const bool owned = Owned();
    const Color tint = owned ? Color::White() : Color::FromHex(0x969696);
    if (UI::Image* box = boxImg.Get())
        box->color = owned ? Color::FromHex(ThemeInfo::ParseColor(themeData.iconLightTheme, 0xFFFFFF))
                           : Color::FromHex(0xB8B0A8);
    for (SkeletonGraphic* fruit : {fruit1Skeleton.Get(), fruit2Skeleton.Get()})
        if (fruit) fruit->SetColor(tint);
    if (SceneObject* lock = lockTagObj.Get()) lock->SetActive(!owned);
    if (SceneObject* frame = boxSelectObj.Get()) frame->SetActive(chosen);
    if (SceneObject* tag = selectUnlockTagObj.Get()) tag->SetActive(Worn());
}
