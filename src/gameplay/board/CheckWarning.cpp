#include "gameplay/board/CheckWarning.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/fruit/FruitNames.h"

void CheckWarning::OnTriggerEnter(Ombrix::Engine::Collider2D* other) {
    if (!other || other->sceneObject()->tag != TagName::Fruit) return;
    ++numberFruitInWarning;
    Changed();
}

void CheckWarning::OnTriggerExit(Ombrix::Engine::Collider2D* other) {
    if (!other || other->sceneObject()->tag != TagName::Fruit) return;
    --numberFruitInWarning;
    Changed();
}

void CheckWarning::Changed() {
    if (!LevelController::IsInstanceValid()) return;
    if (numberFruitInWarning >= 2) LevelController::Instance()->ShowWarningLine(true);
    if (numberFruitInWarning == 0) LevelController::Instance()->ShowWarningLine(false);
}
