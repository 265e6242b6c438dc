/*
 * Drives the mascot's skeleton through MixSkinManager, and does nothing to its animation or skin
 * when either is missing. One-shot animations can chain into the idle loop through a completion
 * callback.
 */
#include "gameplay/board/BoardMascot.h"

#include "data/GameData.h"
#include "gameplay/board/BoardSetup.h"
#include "gameplay/fruit/FruitNames.h"
#include "presentation/anim/MixSkinManager.h"
#include "presentation/anim/mascot_SkeletonData.h"

using namespace Ombrix::Engine;

void BoardMascot::Play(const std::string& name, bool loop, bool thenIdle) {
    SkeletonAnimation* mascot = setup_.mascotSke.Get();
    if (!mascot || !MixSkinManager::IsInstanceValid()) return;
    MixSkinManager::Callback done;
    if (thenIdle) {
        Ref<SkeletonAnimation> ske(mascot);
        // The callback fires later, when the skeleton or the manager may be gone, so it holds a
        // Ref and checks both again instead of using the raw pointer.
        done = [ske] {
            if (ske && MixSkinManager::IsInstanceValid())
                MixSkinManager::Instance()->SetAnimation(ske.Get(), mascot_SkeletonData::idle_anim, true,
                                                         1.0f);
        };
    }
    MixSkinManager::Instance()->SetAnimation(mascot, name, loop, 1.0f, std::move(done));
}

void BoardMascot::PlayIdle() {
    Play(mascot_SkeletonData::idle_anim, true);
}

void BoardMascot::PlayDrop() {
    Play(mascot_SkeletonData::drop_anim, false, true);
}

void BoardMascot::SetSkinMascot() {
    SkeletonAnimation* mascot = setup_.mascotSke.Get();
    if (!mascot || !MixSkinManager::IsInstanceValid()) return;
    // Without player data the mascot wears skin 0.
    int skin = GameData::IsInstanceValid() ? GameData::Instance()->SkinSelectedID() : 0;
    MixSkinManager::Instance()->SetSkinSkeleton(mascot, {SkinName(skin)});
}

// The mascot and the effect are switched in opposite directions, so one call covers both leaving
// and coming back.
void BoardMascot::SetGone(bool gone) {
    if (setup_.mascotSke) setup_.mascotSke->sceneObject()->SetActive(!gone);
    if (SceneObject* effect = setup_.effectMascotDisable.Get()) effect->SetActive(gone);
}
