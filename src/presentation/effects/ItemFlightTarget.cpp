/*
 * Finds the landing place for a reward kind by stamping each target with a rising number whenever
 * it is enabled and picking the highest among the active ones.
 */
#include "presentation/effects/ItemFlightTarget.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace {
uint64_t nextOrder = 0;
}

ItemFlightTarget* ItemFlightTarget::Mark(Ombrix::Engine::SceneObject& object, ItemResourceType type) {
    auto* target = object.AddComponent<ItemFlightTarget>();
    target->itemResourceType = type;
    return target;
}

void ItemFlightTarget::OnEnable() {
    // Enabling again takes a new number, so a reopened screen's counter wins over older ones.
    enabledOrder_ = ++nextOrder;
}

ItemFlightTarget* ItemFlightTarget::Current(ItemResourceType type) {
    ItemFlightTarget* best = nullptr;
    for (ItemFlightTarget* t : Ombrix::Engine::SceneManager::FindObjectsOfType<ItemFlightTarget>()) {
        if (t->itemResourceType != type || !t->sceneObject()->activeInHierarchy()) continue;
        if (!best || t->enabledOrder_ > best->enabledOrder_) best = t;
    }
    return best;
}
