#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace Ombrix::Engine {
class SceneObject;
class SkeletonGraphic;
}  // namespace Ombrix::Engine
namespace Ombrix::Engine::UI {
class Button;
class Localize;
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI

// Drawing pieces of the home screen and its popup, in reference units (1080 x 1920): texts that show a
// term, big rounded buttons, the orchard backdrop, the logo and UI skeletons.
class HomeMenuArt {
public:
    using RectTransform = Ombrix::Engine::UI::RectTransform;
    using Vector2 = Ombrix::Engine::Vector2;
    using Color = Ombrix::Engine::Color;

    static Ombrix::Engine::UI::Localize* LocalizeOf(Ombrix::Engine::UI::Text* text);

    // A wide rounded button with a drop shadow, a rim, a shine band and a label showing `term`.
    static Ombrix::Engine::UI::Button* PillButton(const std::string& name, RectTransform* parent,
                                                  Vector2 anchor, Vector2 position, Vector2 size, Color face,
                                                  Color rim, const std::string& term, float textSize);
    static Ombrix::Engine::UI::Text* LabelOf(Ombrix::Engine::UI::Button* button);

    // Sky, clouds and orchard hills over the whole of `parent`; takes every touch that reaches it.
    static void Backdrop(RectTransform* parent);
    // A soft cloud of puffs, about `width` across, centred in `parent` at `position`.
    static void Cloud(RectTransform* parent, Vector2 anchor, Vector2 position, float width, Color color);
    // One logo: two words on two lines (`stacked`) or side by side, with fruit around them.
    static Ombrix::Engine::SceneObject* Logo(RectTransform* parent, const std::string& name, bool stacked);

    // A UI skeleton filling `rect`, its origin at the rect's centre, on unscaled time.
    static Ombrix::Engine::SkeletonGraphic* Skeleton(RectTransform* rect, const std::string& contentPath,
                                                     float unitScale);
    // A left- or right-pointing chevron, centred in `parent`.
    static void Chevron(RectTransform* parent, float size, bool right, Color color);
};
