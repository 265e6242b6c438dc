#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace Ombrix::Engine::UI {

namespace {
// Calls `visit` for every enabled group from `object` upwards until one ignores its parents.
template <class Visit>
void WalkGroups(const SceneObject* object, Visit visit) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        bool stop = false, done = false;
        o->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (done || !g->enabled()) return;
            if (!visit(*g)) {
                done = true;
                return;
            }
            stop = stop || g->ignoreParentGroups;
        });
        if (done || stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
    float a = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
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
