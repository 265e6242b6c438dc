#pragma once

#include "engine/core/Component.h"

namespace Ombrix::Engine {
class SceneObject;
}

namespace Ombrix::Engine::UI {

// Fades and locks a whole branch of the UI. Groups nest: alphas multiply and a locked parent locks its
// children, up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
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
};

}  // namespace Ombrix::Engine::UI
