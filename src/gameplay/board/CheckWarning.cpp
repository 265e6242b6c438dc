/*
 * Keeps a list of the fruit colliders inside a trigger and switches the warning line by the list's
 * size. Trigger reports and the per-frame prune in Update both end in Changed, which refreshes the
 * public count and tells the LevelController when one exists.
 */
#include "gameplay/board/CheckWarning.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/fruit/FruitNames.h"

using Ombrix::Engine::Collider2D;
using Ombrix::Engine::Ref;

void CheckWarning::OnTriggerEnter(Collider2D* other) {
    if (!other || other->sceneObject()->tag != TagName::Fruit) return;
    if (std::find(inside_.begin(), inside_.end(), other) == inside_.end()) inside_.emplace_back(other);
    Changed();
}

void CheckWarning::OnTriggerExit(Collider2D* other) {
    if (!other || other->sceneObject()->tag != TagName::Fruit) return;
    auto it = std::find(inside_.begin(), inside_.end(), other);
    if (it != inside_.end()) inside_.erase(it);
    Changed();
}

void CheckWarning::Update() {
    size_t before = inside_.size();
    Prune();
    if (inside_.size() != before) Changed();
}

void CheckWarning::Prune() {
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                                 [](const Ref<Collider2D>& c) { return !c || !c->isActiveAndEnabled(); }),
                  inside_.end());
}

void CheckWarning::Changed() {
    Prune();
    numberFruitInWarning = int32_t(inside_.size());
    if (!LevelController::IsInstanceValid()) return;
    // A count of one sends nothing, so the line keeps its state: 2 falling to 1 leaves it on until
    // 0, and 0 rising to 1 leaves it off.
    if (numberFruitInWarning >= 2) LevelController::Instance()->ShowWarningLine(true);
    if (numberFruitInWarning == 0) LevelController::Instance()->ShowWarningLine(false);
}
