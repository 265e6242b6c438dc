#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine::UI {
class Image;
class Text;
}  // namespace Ombrix::Engine::UI

// One order of a lost level on the loss popup: the fruit, "current/total" and a plate that reads done or
// failed.
class LoseOrderSlot : public Ombrix::Engine::Component {
public:
    int idFruit = 0;
    int totalFruit = 0;
    int currentFruit = 0;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> icon;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> imgBGText;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> progress;

    void Set(int fruit, int current, int total);
    // The plate: failed while the order is short, done once it is met.
    void SetSpriteInLose();
    bool IsDone() const { return currentFruit >= totalFruit; }
};
