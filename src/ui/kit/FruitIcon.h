#pragma once

#include <string>

namespace Ombrix::Engine {
class SkeletonGraphic;
class SceneObject;
}  // namespace Ombrix::Engine
namespace Ombrix::Engine::UI {
class RectTransform;
}

// A fruit kind drawn on a screen by its own skeleton in the worn skin.
class FruitIcon {
public:
    // "S" and the worn skin's id (SkinSelectedID), or `skinId` when given (0 or more).
    static std::string SkinName(int skinId = -1);
    // Dresses `icon` as kind `idFruit` (scaled by the kind's numberScaleUI) in the worn skin, or in
    // `skinId`; an unknown kind leaves it as it is. Plays the idle animation looped.
    static void Dress(Ombrix::Engine::SkeletonGraphic* icon, int idFruit, int skinId = -1);
    // An icon of `size` reference units under `parent`, drawn on unscaled time.
    static Ombrix::Engine::SkeletonGraphic* Make(Ombrix::Engine::UI::RectTransform* parent, const char* name,
                                                 float size);
    // A green badge with a tick, `size` across at `position` of `parent`'s top left; hidden.
    static Ombrix::Engine::SceneObject* DoneMark(Ombrix::Engine::UI::RectTransform* parent, float size,
                                                 float x, float y);
    // A soft golden glow behind an order entry (its done effect); hidden.
    static Ombrix::Engine::SceneObject* DoneGlow(Ombrix::Engine::UI::RectTransform* parent, float size);
};
