#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "services/analytics/AnalyticID.h"
#include "ui/lose/LosePopupHost.h"
#include "ui/stack/AnimatedPopup.h"

struct LoseConfig;
class LoseConfetti;
class LoseOrderSlot;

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

// The popup of a lost game, in either mode. Endless mode: the score (a new best is celebrated and brings
// the buttons after 4 s instead of 2 s, and may bring the rating popup), retry, level mode, share, home and
// rank. Level mode: the order's progress, retry, classic mode and home. A button that leaves the game may
// first show an interstitial (CanShowInterLose); its action runs when the ad is over. Everything animates
// on real time. Does its work when it becomes active; its Init is the base's.
class LosePopup : public Ombrix::UIManager::AnimatedPopup {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    using Button = Ombrix::Engine::UI::Button;
    using RectTransform = Ombrix::Engine::UI::RectTransform;
    using SceneObject = Ombrix::Engine::SceneObject;
    using LocationTracking = Ombrix::Analytics::AnalyticID::LocationTracking;

    // Seconds before the buttons pop in: plain, and after a new best score.
    static constexpr float kButtonDelay = 2.0f;
    static constexpr float kButtonDelayHighScore = 4.0f;
    static constexpr float kButtonPopTime = 0.3f;
    // The shared picture, in the cache folder.
    static constexpr const char* kShareFileName = "OrchardTumble.png";
    static constexpr const char* kShareSubject = "OrchardTumble";
    static constexpr const char* kShareText = "#watermelon";

    // The hooks the game fills in once at start-up.
    static LosePopupHost& Host();
    // Builds the popup onto a fresh object (the prefab "UI/LosePopup").
    static void Build(SceneObject& root);

    std::shared_ptr<const LoseConfig> loseRemoteConfig;
    Ref<Button> rankButton, retryButton, shareButton, levelModeButton, classicModeButton;
    Ref<Ombrix::Engine::UI::Text> scoreText;
    Ref<Ombrix::Engine::UI::Image> _snapImage, bestScoreImage;
    Ref<SceneObject> textbBestScore;
    std::vector<Ref<LoseConfetti>> listConfettiParticleStart, listConfettiParticle;
    Ref<RectTransform> titleRect, titleTextRect;
    Ref<LoseConfetti> starSnapParticle;
    Ref<RectTransform> titleEndlessFail, scorePanelTrans;
    Ref<SceneObject> objListButtonModeEndless;
    std::vector<Ref<SceneObject>> listConfeti;
    Ref<RectTransform> titleLevelFail;
    Ref<SceneObject> objListButtonModeLevel;
    Ref<RectTransform> objListTargetFruitLevel;
    std::vector<Ref<LoseOrderSlot>> listFruitTargetUI;
    Ref<Button> retryButtonModeLevel, homeButtonModeLevel;
    Ref<SceneObject> coinBar;
    Ref<Ombrix::Engine::UI::Text> coinText;
    bool canShowRate = false;
    std::vector<int32_t> listLevelShowPopupNewModeCache;
    Ref<SceneObject> shareObj;
    Ref<Ombrix::Engine::UI::Image> snapShareImage;
    Ref<Ombrix::Engine::UI::Text> scoreShareText;

    // The interstitial rule of this popup (at or past the tuned level).
    bool CanShowInterLose() const;
    // After a retry's reload: endless mode, level mode not yet progressed and the game just lost listed.
    bool IsShowNewModePopup() const;
    // Every button whose pop-in has ended, in the mode shown.
    bool ButtonsReady() const;
    // Until the buttons of the mode are in.
    bool IsOpening() const override;

    // Button actions.
    void RetryClick();
    void LevelModeClick();
    void ClassicModeClick();
    void HomeClick();
    void RankClick();
    void ShareClick();

    // Plays the close animation, then hides the popup.

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool LevelMode() const;
    void SetModeLayout(bool level);
    void ShowOrders();
    void ShowScoreAndButtons(bool level);
    void CountRate();
    void PopIn(Button* button, float delay, bool share);
    void OpeningEffect();
    void StopTweens();
    // Runs `action` after an interstitial at `location` when the rule holds, else at once.
    void AfterAd(LocationTracking location, void (LosePopup::*action)());
    void SetButtonsInteractable(bool value);
    void Retry();
    void Home();
    void HomeThenLevelMode();
    void HomeThenClassicMode();
    void Share();
    Ombrix::Engine::Texture Snapshot() const;

    Ombrix::Engine::Image sharePicture_;
};
