#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Ombrix::Engine {
class SceneObject;
}

namespace Ombrix::Engine::UI {
class Button;
class RectTransform;
}  // namespace Ombrix::Engine::UI

// Building blocks of the game's screens in one style: rounded panels, round icon buttons with a drop
// shadow and a shine, bold outlined texts, and icons drawn from shapes. Sizes in reference units
// (1080 x 1920 canvas).
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

class UIFactory {
public:
    using RectTransform = Ombrix::Engine::UI::RectTransform;
    using Vector2 = Ombrix::Engine::Vector2;
    using Color = Ombrix::Engine::Color;

    // A rect anchored at one point of its parent.
    static RectTransform* Rect(const std::string& name, RectTransform* parent, Vector2 anchor,
                               Vector2 position, Vector2 size);
    // A rect that fills its parent, inset on every side.
    static RectTransform* Fill(const std::string& name, RectTransform* parent, float inset = 0.0f);
    // The open and close animation of a popup whose card is `content`, with the clear cover that blocks
    // touches while it plays; added to `root`.
    static Ombrix::UIManager::PopupAnimatorController* PopupAnimator(Ombrix::Engine::SceneObject& root,
                                                                     RectTransform* screen,
                                                                     RectTransform* content);
    // The dimmed screen behind a popup, as a button (a tap on it closes the popup where it is wired).
    static Ombrix::Engine::UI::Button* DimBackground(RectTransform* screen);

    static Ombrix::Engine::UI::Image* Shape(RectTransform* rect, Ombrix::Engine::UI::ImageShape shape,
                                            Color color, float cornerRadius = 0.0f, float outlineWidth = 0.0f,
                                            Color outlineColor = Color::Clear());
    // A panel with a soft shadow below it: a holder named `name` with the shadow, offset down, and the face
    // (returned; its children go on the face). Show and hide the holder.
    static Ombrix::Engine::UI::Image* Panel(const std::string& name, RectTransform* parent, Vector2 anchor,
                                            Vector2 position, Vector2 size, Color color, float cornerRadius,
                                            float outlineWidth, Color outlineColor, float shadowDrop = 10.0f);
    static Ombrix::Engine::SceneObject* HolderOf(Ombrix::Engine::UI::Image* panel);
    // Bold text with a dark rim and a drop shadow, filling `rect`.
    static Ombrix::Engine::UI::Text* Label(
        RectTransform* rect, const std::string& text, float size, Color color, Color outline,
        float outlineWidth,
        Ombrix::Engine::UI::TextAnchor alignment = Ombrix::Engine::UI::TextAnchor::MiddleCenter);
    // A Label that shows `term` in the current language.
    static Ombrix::Engine::UI::Text* TermLabel(
        RectTransform* rect, const std::string& term, float size, Color color, Color outline,
        float outlineWidth,
        Ombrix::Engine::UI::TextAnchor alignment = Ombrix::Engine::UI::TextAnchor::MiddleCenter);

    // A round button: shadow, face with a rim, shine; icons go into its child "Icon".
    static Ombrix::Engine::UI::Button* RoundButton(const std::string& name, RectTransform* parent,
                                                   Vector2 anchor, Vector2 position, float diameter,
                                                   Color face, Color rim);
    static RectTransform* IconOf(Ombrix::Engine::UI::Button* button);

    // Icons, centred in `parent`, about `size` across.
    static void GearIcon(RectTransform* parent, float size, Color color, Color hole);
    static void PodiumIcon(RectTransform* parent, float size);
    static void CrossIcon(RectTransform* parent, float size, Color color);
    // A film-play mark (a white rounded box with a triangle of `play`), `size` wide: a rewarded ad.
    static void VideoIcon(RectTransform* parent, float size, Color play);
    static void StarIcon(RectTransform* parent, Vector2 position, float size, Color color, Color rim);
};
