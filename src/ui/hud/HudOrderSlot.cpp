/*
 * Keeps an order's count text in step with its numbers and pops the slot into view. Code that
 * writes totalFruit directly must call UpdateTextProgress to refresh the text.
 */
#include "ui/hud/HudOrderSlot.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

using namespace Ombrix::Engine;

void HudOrderSlot::SetCurrentFruit(int value) {
    currentFruit = value;
    UpdateTextProgress();
}

void HudOrderSlot::UpdateTextProgress() {
    if (UI::Text* t = progress.Get())
        t->text = std::to_string(currentFruit) + "/" + std::to_string(totalFruit);
}

void HudOrderSlot::PlayAppear(float delay) {
    Transform* t = transform();
    // An earlier pop still running would fight over the scale.
    Tweens::Kill(t);
    t->SetLocalScale(Vector3::Zero());
    Tweens::Scale(t, 1.0f, 0.3f).SetDelay(delay).SetEase(Ease::OutBack);
}
