/*
 * Keeps one object's list of group holders, keyed by the object and two global stamps; asking
 * about another object replaces the list, so each caller does best with a chain of its own.
 */
#include "engine/ui/CanvasGroupChain.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace Ombrix::Engine::UI {

bool CanvasGroupChain::AllowsInteraction(const SceneObject* object) {
    // The group stamp starts at 1 and groups_ at 0, so the first call finds the holders.
    if (object != object_ || hierarchy_ != Transform::hierarchyStamp() ||
        groups_ != CanvasGroup::groupsStamp()) {
        object_ = object;
        hierarchy_ = Transform::hierarchyStamp();
        groups_ = CanvasGroup::groupsStamp();
        holders_.clear();
        CanvasGroup::FindHolders(object, holders_);
    }
    return CanvasGroup::AllowsInteraction(holders_);
}

}  // namespace Ombrix::Engine::UI
