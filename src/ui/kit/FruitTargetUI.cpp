/*
 * Keeps an order entry's counter, plate colour and tick in step with its two counts. Both count
 * setters end in ShowTextProgress, which redraws from the stored numbers, so they can be called in
 * either order. The icon goes its own way: SetIconFruit remembers the kind, and enabling or a skin
 * change dresses it again from that.
 */
#include "ui/kit/FruitTargetUI.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/kit/FruitIcon.h"

using Ombrix::EventDispatcherExtension;

void FruitTargetUI::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateSkin, &FruitTargetUI::UpdateSkin);
    listening_ = true;
}

void FruitTargetUI::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateSkin, &FruitTargetUI::UpdateSkin);
}

void FruitTargetUI::SetIconFruit(int idFruit) {
    _idFruit = idFruit;
    FruitIcon::Dress(skeletonGraphic.Get(), idFruit);
}

void FruitTargetUI::SetTotalFruit(int total) {
    totalFruit = total;
    ShowTextProgress();
}

void FruitTargetUI::SetCurrentFruit(int current) {
    currentFruit = current;
    ShowTextProgress();
}

void FruitTargetUI::ShowTextProgress() {
    if (auto* t = progress.Get()) t->text = std::to_string(currentFruit) + "/" + std::to_string(totalFruit);
    if (auto* plate = imgBGText.Get()) plate->color = IsDone() ? spriteDone : spriteNotDone;
    if (auto* mark = doneMark.Get()) mark->SetActive(IsDone());
    // The glow is only switched off here; reaching the total does not light it, which takes a
    // separate SetEffectDone(true).
    if (!IsDone()) SetEffectDone(false);
}

void FruitTargetUI::SetEffectDone(bool isShow) {
    if (auto* effect = effectFruitDone.Get()) effect->SetActive(isShow);
}

void FruitTargetUI::SetSpriteInLose() {
    // An entry at 3/5 gets the fail colour. A later ShowTextProgress would paint it as not done
    // again, so this call has to come last.
    if (auto* plate = imgBGText.Get()) plate->color = IsDone() ? spriteDone : spriteFail;
    if (auto* mark = doneMark.Get()) mark->SetActive(IsDone());
}
