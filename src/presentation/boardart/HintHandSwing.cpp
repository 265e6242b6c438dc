/*
 * Slides the object's transform along its path with one endless unscaled tween; both callbacks
 * kill the tweens on that transform, so swings never stack.
 */
#include "presentation/boardart/HintHandSwing.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

using namespace Ombrix::Engine;

void HintHandSwing::OnEnable() {
    Transform* t = transform();
    Tweens::Kill(t);
    if (path.empty()) return;
    t->SetLocalPosition(path.front());
    Tweens::LocalPath(t, path, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
}

void HintHandSwing::OnDisable() {
    Tweens::Kill(transform());
}
