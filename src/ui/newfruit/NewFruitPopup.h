#pragma once

#include <cstdint>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/stack/AnimatedPopup.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// A kind reached for the first time in an endless game: its icon jumps from the board to the popup, which
// shows it with the kind to aim for next (or, for the watermelon, a congratulation). Play stays paused until
// the player continues (after 2.3 s), or takes one fruit of the kind to drop for a rewarded ad.
class NewFruitPopup : public Ombrix::UIManager::AnimatedPopup {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    using Button = Ombrix::Engine::UI::Button;
    using RectTransform = Ombrix::Engine::UI::RectTransform;

    static void Build(Ombrix::Engine::SceneObject& root);
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr float kContinueDelay = 2.0f;

    int32_t currentIdFruit = 0;
    Ombrix::Engine::Vector3 currentPosition;
    Ref<RectTransform> iconCurrentFruitObj;
    Ref<Ombrix::Engine::SkeletonGraphic> iconSkeleton;
    Ref<Button> tapToContinueBtn, closeBGBtn, addNewFruitBtn;
    Ref<Ombrix::Engine::SceneObject> normalFruitObj, endFruitObj, rewardAdObj, mainPopup;
    Ref<Ombrix::Engine::UI::Text> valueBetterTxt, titleText, nextFruitText, reachedText;
    Ref<RectTransform> centerPositionObj, centerPositionWaterMelon;
    Ref<Ombrix::Engine::SkeletonGraphic> currentFruitskeletonGraphic, nextFruitskeletonGraphic;

    void Init(const Ombrix::UIManager::UIArgs& args) override;
    void ContinueClick();
    void RewardClick();
    // The continue buttons take presses.
    bool CanContinue() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowContent();
    void Close();
};
