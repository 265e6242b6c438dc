/*
 * Shows one ordered fruit kind and its count, and plays the entry's pop-in. _idFruit remembers the
 * kind so that both a skin change and SetAnimShow can redraw it; showRoutine_ holds the pending
 * growth.
 */
#include "ui/hud/FruitCustomerTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/kit/FruitIcon.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;

void FruitCustomerTarget::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateSkin, &FruitCustomerTarget::UpdateSkin);
    listening_ = true;
}

void FruitCustomerTarget::OnDestroy() {
    // Without Start there is no listener to remove.
    if (!listening_) return;
    listening_ = false;
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateSkin, &FruitCustomerTarget::UpdateSkin);
}

void FruitCustomerTarget::SetIconFruit(int idFruit) {
    _idFruit = idFruit;
    FruitIcon::Dress(skeletonGraphic.Get(), idFruit);
}

void FruitCustomerTarget::SetTotalFruit(int total) {
    totalFruit = total;
    if (UI::Text* t = textTarget.Get()) t->text = "x" + std::to_string(total);
}

void FruitCustomerTarget::SetAnimShow(float time) {
    if (!sceneObject()->activeInHierarchy()) return;
    SetIconFruit(_idFruit);
    Tweens::Kill(transform());
    transform()->SetLocalScale(Vector3::Zero());
    // A wait left from an earlier call would otherwise start the growth too soon.
    showRoutine_.Stop();
    // A time of 0.5 waits 0.4 s and reaches full size at 0.6 s; below 0.1 the wait is clamped to
    // 0.
    showRoutine_ = StartRoutine(ScaleLater(this, std::max(0.0f, time - 0.1f)));
}

Routine FruitCustomerTarget::ScaleLater(FruitCustomerTarget* self, float delay) {
    co_await WaitForSeconds{delay};
    self->AnimScale();
}

void FruitCustomerTarget::AnimScale() {
    Tweens::Scale(transform(), 1.0f, 0.2f);
}
