#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace Ombrix::Engine::UI

// Parts shared by the settings, rank, rate and language screens: pill buttons with a localised caption,
// volume sliders, an on/off switch, and icons drawn from shapes (centred in their parent, about `size`
// across; `back` is the colour behind them where a shape is cut out). Sizes in reference units.
class SettingWidgets {
public:
    using RectTransform = Ombrix::Engine::UI::RectTransform;
    using Vector2 = Ombrix::Engine::Vector2;
    using Color = Ombrix::Engine::Color;

    // A rounded button with a drop shadow; its caption shows `term` (none when empty). Icons go into its
    // child "Icon", left of the caption.
    static Ombrix::Engine::UI::Button* PillButton(const std::string& name, RectTransform* parent,
                                                  Vector2 anchor, Vector2 position, Vector2 size, Color face,
                                                  Color rim, const std::string& term, float textSize = 54.0f,
                                                  bool withIcon = true);
    static RectTransform* IconOf(Ombrix::Engine::UI::Button* button);
    // A text showing `term` in the current language, redrawn on a language change.
    static Ombrix::Engine::UI::Text* Caption(
        RectTransform* rect, const std::string& term, float size, Color color, Color outline,
        float outlineWidth,
        Ombrix::Engine::UI::TextAnchor alignment = Ombrix::Engine::UI::TextAnchor::MiddleCenter);
    // A horizontal 0..1 slider: track, fill and a round knob.
    static Ombrix::Engine::UI::Slider* VolumeSlider(const std::string& name, RectTransform* parent,
                                                    Vector2 anchor, Vector2 position, float width);
    // A pill switch; `onLook` and `offLook` receive the two looks (one of them is shown at a time).
    static Ombrix::Engine::UI::Button* Switch(const std::string& name, RectTransform* parent, Vector2 anchor,
                                              Vector2 position, Ombrix::Engine::SceneObject** onLook,
                                              Ombrix::Engine::SceneObject** offLook);
    // A round badge holding an icon; returns its face (recoloured for on and off).
    static Ombrix::Engine::UI::Image* Badge(const std::string& name, RectTransform* parent, Vector2 anchor,
                                            Vector2 position, float diameter, Color face);

    static void MusicIcon(RectTransform* parent, float size, Color color);
    static void SoundIcon(RectTransform* parent, float size, Color color);
    static void VibrationIcon(RectTransform* parent, float size, Color color);
    static void GlobeIcon(RectTransform* parent, float size, Color color);
    static void HomeIcon(RectTransform* parent, float size, Color color, Color back);
    static void RetryIcon(RectTransform* parent, float size, Color color, Color back);
    static void CheckIcon(RectTransform* parent, float size, Color color);
    static void ChevronIcon(RectTransform* parent, float size, Color color, bool down);
    // A diagonal bar across an icon: the "off" mark; returned so that it can be shown and hidden.
    static Ombrix::Engine::SceneObject* SlashIcon(RectTransform* parent, float size, Color color, Color rim);
};
