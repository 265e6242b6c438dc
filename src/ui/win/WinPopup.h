#pragma once

#include <cstdint>

#include "data/tuning/FruitOrder.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"
#include "ui/stack/AnimatedPopup.h"
#include "ui/win/WinPopupHost.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// The won level: the customer dances, the level's coins are paid, the bar toward the next skin theme
// fills (and opens the new-skin popup when full), and the player goes on to the next level, to the classic
// mode or home. Everything animates on unscaled time.
class WinPopup : public Ombrix::UIManager::AnimatedPopup {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    using Button = Ombrix::Engine::UI::Button;
    using RectTransform = Ombrix::Engine::UI::RectTransform;

    static WinPopupHost& Host();
    // Builds the popup onto a fresh object (the prefab "UI/WinPopup").
    static void Build(Ombrix::Engine::SceneObject& root);
    // The coins a won order pays: the sum of number x 2^(kind - 2) (kinds 0 and 1 pay nothing), times
    // `multiplier`, cut toward zero.
    static int32_t CoinRewardFor(const FruitOrder& order, float multiplier);

    static constexpr float kBarWidth = 440.0f;
    static constexpr float kBarHeight = 40.0f;
    // Where the reward again sits, and where the reward moves aside to when it is offered.
    static constexpr float kRewardAgainX = 270.0f;
    static constexpr float kRewardAsideX = -150.0f;

    Ref<Ombrix::Engine::UI::Text> textCoinRewardLevel, textCoinRewardLevelX2;
    Ref<RectTransform> objCenterSkin;
    Ref<Ombrix::Engine::SceneObject> blockClickObj;
    Ref<RectTransform> titleRect, titleTextRect;
    Ref<RectTransform> objProgressTheme;
    Ref<Ombrix::Engine::UI::Image> imgIconThemePre, imgIconThemeNext;
    Ref<RectTransform> fillProgress;
    Ref<Ombrix::Engine::UI::Text> textProgress;
    Ref<Button> nextLevelButton, classicModeButton, homeBtn;
    // Pays the reward a second time for a rewarded ad.
    Ref<Button> rewardLevelButton;
    Ref<RectTransform> objCoinLevel;
    Ref<Ombrix::Engine::SkeletonGraphic> skeleton;
    Ref<Ombrix::Engine::SkeletonGraphic> skeletonTitle;
    Ref<Ombrix::Engine::UI::Text> coinText;

    int32_t coinRewardLevel = 0;
    float coinEarnEndLevel = 1.0f;
    // The base reward, and the reward again for an ad, were paid for this show.
    bool paid = false;
    bool paidAgain = false;

    void NextLevelClick();
    void ClassicModeClick();
    void HomeClick();
    // A rewarded ad that pays the level's coins a second time; nothing when it is skipped or fails.
    void RewardAgainClick();
    // The level's coins, at once: the base reward, or the reward again for an ad (each once per show).
    void GetCoin(bool isReward = false);
    void SetThemeIcon();
    // The buttons have popped in and take presses.
    bool ButtonsReady() const;
    // Still coming in until its buttons are in.
    bool IsOpening() const override;

    void SetThemeIconListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*) { SetThemeIcon(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpeningEffect();
    void DressCustomer();
    void SetProgress(float from, float to, bool full);
    void PopIn(Button* button, float delay, bool payWhenIn);
    void BackHome();
    bool waitingForAd_ = false;
};
