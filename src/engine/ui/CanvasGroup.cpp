#include "engine/ui/CanvasGroup.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/SceneObject.h"

namespace Ombrix::Engine::UI {

namespace {
// Whether a component is a group, found by a cast once per component class (the UI asks every frame for
// every button, up the whole chain of parents).
bool IsGroup(const Component& component) {
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(component);
    auto it = known.find(type);
    if (it == known.end())
        it = known.emplace(type, dynamic_cast<const CanvasGroup*>(&component) != nullptr).first;
    return it->second;
}

bool HasGroup(const SceneObject& object) {
    for (const auto& c : object.components())
        if (IsGroup(*c)) return true;
    return false;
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
