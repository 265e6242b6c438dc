/*
 * Joins the board's booster code and the booster lessons to the HUD by filling in callbacks on
 * both sides. The board's hooks call the GameplayMenu, and the menu's host callbacks call
 * BoosterLessons. Each callback looks up its instances when it runs and keeps no pointer, so
 * Connect may come before the menu exists and a callback outlives any one menu.
 */
#include "app/BoosterLinks.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/tutorial/BoosterLessons.h"
#include "ui/boosters/AItem.h"
#include "ui/hud/GameplayMenu.h"

void BoosterLinks::Connect() {
    BoardBoosters::Hooks& hud = BoardBoosters::Hud();
    hud.interactableWithPlate = [](bool interactable) {
        if (GameplayMenu* menu = GameplayMenu::TryInstance())
            menu->InteractableBoosterWithPlate(interactable);
    };
    hud.disableEffectPlate = [] {
        if (GameplayMenu* menu = GameplayMenu::TryInstance()) menu->DisableEffectPlate();
    };
    ConnectLessons();
}

namespace {
// The default covers the destroy booster, so a value added to HudBooster would be taken for it
// until it gets a case here and in ButtonOf.
ItemResourceType TypeOf(HudBooster booster) {
    switch (booster) {
        case HudBooster::Knife:
            return ItemResourceType::Knife;
        case HudBooster::Fork:
            return ItemResourceType::Fork;
        case HudBooster::Shuffle:
            return ItemResourceType::Shuffle;
        default:
            return ItemResourceType::DestroyFruitBase;
    }
}

Ombrix::Engine::UI::Button* ButtonOf(GameplayMenu& menu, HudBooster booster) {
    switch (booster) {
        case HudBooster::Knife:
            return menu._itemKnife.Get();
        case HudBooster::Fork:
            return menu._itemPlate.Get();
        case HudBooster::Shuffle:
            return menu._itemShuffer.Get();
        default:
            return menu._itemDestroyType.Get();
    }
}
}  // namespace

void BoosterLinks::ConnectLessons() {
    GameplayMenuHost& host = GameplayMenu::Host();
    // A lesson counts as shown once tapped, or while its arrangement is already on the board this run.
    host.boosterTutorialShown = [](HudBooster booster) {
        const ItemResourceType type = TypeOf(booster);
        BoosterLessons* lessons = BoosterLessons::TryInstance();
        // Seen needs no instance, so a lesson already tapped is reported even while no
        // BoosterLessons exists.
        return BoosterLessons::Seen(type) || (lessons && lessons->IsSpawned(type));
    };
    host.startBoosterTutorial = [](HudBooster booster) {
        BoosterLessons* lessons = BoosterLessons::TryInstance();
        GameplayMenu* menu = GameplayMenu::TryInstance();
        // Both are required before anything changes, so the button is not marked for a lesson that
        // cannot be spawned.
        if (!lessons || !menu) return;
        if (auto* button = ButtonOf(*menu, booster))
            if (auto* item = button->sceneObject()->GetComponent<AItem>()) item->SetActiveTutorial();
        // The arrangement is spawned even when the button or its AItem is not found.
        lessons->Spawn(TypeOf(booster));
    };
}

void BoosterLinks::ShowAllBoosters(GameplayMenu& menu) {
    for (auto* button :
         {menu._itemKnife.Get(), menu._itemPlate.Get(), menu._itemShuffer.Get(), menu._itemDestroyType.Get()})
        if (button) button->sceneObject()->SetActive(true);
}
