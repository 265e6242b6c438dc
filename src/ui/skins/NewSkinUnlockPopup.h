#pragma once

#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "ui/skins/SkinRules.h"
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

// The next theme is reached: its skin is granted and worn (the mascot and fruits shown in it), or, when it
// was owned already, its coins are paid on continue. Opened by the win popup when its bar fills.
class NewSkinUnlockPopup : public Ombrix::UIManager::AnimatedPopup {
public:
    static void Build(Ombrix::Engine::SceneObject& root);
    static constexpr float kContinueDelay = 3.0f;

    Ombrix::Engine::Ref<Ombrix::Engine::UI::RectTransform> objMain;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> skinUnlockObj, coinObj;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> textCoin;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> btnTapToContinue;
    // With the ad setting: the skin (or the coins) for a rewarded ad.
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> getRewardBtn;
    std::vector<Ombrix::Engine::Ref<Ombrix::Engine::SkeletonGraphic>> listSkin;
    bool isSelectCoin = false;
    bool getWithAds = false;
    SkinRules::Reached reached;

    void ContinueClick();
    void RewardClick();

protected:
    void Start() override;
    void OnEnable() override;

private:
};
