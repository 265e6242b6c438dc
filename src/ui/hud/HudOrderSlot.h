#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine::UI {
class Image;
class Text;
}  // namespace Ombrix::Engine::UI

// One ordered fruit kind on the HUD's order bar and in the customer-need panel: an icon and a
// "current/total" count. Stands in for the level mode's order slots until they exist.
class HudOrderSlot : public Ombrix::Engine::Component {
public:
    int idFruit = 0;
    int totalFruit = 0;
    int currentFruit = 0;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> icon;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> progress;

    void SetCurrentFruit(int value);
    void UpdateTextProgress();
    // Pops in after `delay` seconds.
    void PlayAppear(float delay);
};
