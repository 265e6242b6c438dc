/*
 * Shows the line with an endless fade between full and zero alpha, or hides it.
 */
#include "gameplay/board/WarningLine.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "gameplay/board/BoardSetup.h"

using namespace Ombrix::Engine;

void WarningLine::ShowWarningLine(bool isShow) {
    Renderer2D* warning = setup_.lineWarning.Get();
    if (!warning) return;
    SceneObject* object = warning->sceneObject();
    if (!isShow) {
        if (object->activeSelf()) object->SetActive(false);
        return;
    }
    if (object->activeSelf()) return;
    object->SetActive(true);
    // Hiding only deactivates the object, so a fade left from the last showing is killed before a
    // new one starts.
    Tweens::Kill(warning);
    warning->color.a = 1.0f;
    Tweens::To(
        warning, [warning] { return warning->color.a; }, [warning](float a) { warning->color.a = a; }, 0.0f,
        0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}
