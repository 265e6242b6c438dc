/*
 * Answers how far an object is faded or locked by climbing its parents and visiting the enabled
 * groups on each. A visitor ends the climb by returning false; a group that ignores its parents
 * ends it once its own object is done. A shared stamp counts groups made and destroyed, so that
 * callers keeping a list of holders know when to find it again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentKinds.h"

namespace Ombrix::Engine::UI {

namespace {
bool HasGroup(const SceneObject& object) {
    // Disabled groups count here too. Enabled is tested at the visit, so a kept holder list stays
    // right when a group is switched on or off.
    return ComponentKinds::On(object).group;
}

// Calls `visit` for every enabled group on `o` in order; false when `visit` stopped the walk. `stop` tells
// whether one of them ignores its parents.
template <class Visit>
bool VisitGroupsOn(const SceneObject& o, bool& stop, Visit visit) {
    bool done = false;
    o.ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
        if (done || !g->enabled()) return;
        if (!visit(*g)) {
            done = true;
            return;
        }
        // Only noted here: the other groups on the same object are still visited.
        stop = stop || g->ignoreParentGroups;
    });
    return !done;
}

// Calls `visit` for every enabled group from `object` upwards until one ignores its parents.
template <class Visit>
void WalkGroups(const SceneObject* object, Visit visit) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        if (!HasGroup(*o)) continue;
        bool stop = false;
        if (!VisitGroupsOn(*o, stop, visit) || stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
    float a = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // An alpha of 0.5 on the object and 0.5 on a parent give 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

CanvasGroup::CanvasGroup() {
    ++groupsStamp_;
}

CanvasGroup::~CanvasGroup() {
    ++groupsStamp_;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    bool allowed = true;
    // The assignment is also the visitor's answer, so the first locked group ends the climb.
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

void CanvasGroup::FindHolders(const SceneObject* object, std::vector<const SceneObject*>& out) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (HasGroup(*o)) out.push_back(o);
}

bool CanvasGroup::AllowsInteraction(std::span<const SceneObject* const> holders) {
    bool allowed = true;
    for (const SceneObject* o : holders) {
        bool stop = false;
        if (!VisitGroupsOn(*o, stop, [&](const CanvasGroup& g) { return allowed = g.interactable; }) || stop)
            break;
    }
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace Ombrix::Engine::UI
