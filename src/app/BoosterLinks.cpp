#include "app/BoosterLinks.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "gameplay/boosters/BoardBoosters.h"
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
}

void BoosterLinks::ShowAllBoosters(GameplayMenu& menu) {
    for (auto* button :
         {menu._itemKnife.Get(), menu._itemPlate.Get(), menu._itemShuffer.Get(), menu._itemDestroyType.Get()})
        if (button) button->sceneObject()->SetActive(true);
}
