#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"

namespace Ombrix::Engine {
class SceneObject;
}

namespace Ombrix::Engine::UI {

// Fades and locks a whole branch of the UI. Groups nest: alphas multiply and a locked parent locks its
// children, up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha = 1.0f;
    // Selectables below react to the pointer.
    bool interactable = true;
    // Graphics below are hit by the pointer (and so hide what lies under them).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on and above `object` allow.
    static float EffectiveAlpha(const SceneObject* object);
    static bool AllowsInteraction(const SceneObject* object);
    static bool AllowsRaycasts(const SceneObject* object);

    // The objects at and above `object` that hold groups, nearest first (CanvasGroupChain keeps them).
    static void FindHolders(const SceneObject* object, std::vector<const SceneObject*>& out);
    // AllowsInteraction of the object whose holders these are.
    static bool AllowsInteraction(std::span<const SceneObject* const> holders);
    // Changes whenever a group is made or destroyed anywhere.
    static uint64_t groupsStamp() { return groupsStamp_; }

private:
    static inline uint64_t groupsStamp_ = 1;
};

}  // namespace Ombrix::Engine::UI
