/*
 * Dresses an avatar's skeletons in the current fruit skin. Enabling subscribes to skin changes and
 * then applies the skin at once, which catches up on changes made while disabled; disabling
 * unsubscribes.
 */
#include "ui/kit/AvaFruitProgress.h"

#include "frame/EventDispatcherExtension.h"
#include "presentation/anim/MixSkinManager.h"
#include "ui/kit/FruitIcon.h"

using Ombrix::EventDispatcherExtension;

void AvaFruitProgress::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateSkin, &AvaFruitProgress::UpdateSkin);
    SetSkin();
}

void AvaFruitProgress::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateSkin, &AvaFruitProgress::UpdateSkin);
}

void AvaFruitProgress::SetSkin() {
    const std::string skin = FruitIcon::SkinName();
    for (Ombrix::Engine::SkeletonRenderer* ske :
         {static_cast<Ombrix::Engine::SkeletonRenderer*>(skeleton.Get()),
          static_cast<Ombrix::Engine::SkeletonRenderer*>(skeletonGraphic.Get())}) {
        if (!ske) continue;
        // Goes through the skin manager when one exists, otherwise sets the skin on the skeleton
        // directly.
        if (MixSkinManager* skins = MixSkinManager::TryInstance()) {
            skins->SetSkinSkeleton(ske, {skin});
        } else {
            ske->SetSkins({skin});
        }
    }
}
