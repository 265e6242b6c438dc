#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/EventDispatcher.h"
#include "ui/stack/SingletonUI.h"

namespace Ombrix::Engine {
class SceneObject;
class SkeletonGraphic;
}  // namespace Ombrix::Engine

namespace Ombrix::Engine::UI {
class Button;
class CanvasGroup;
class Localize;
class RectTransform;
class ScrollSnap;
class Text;
}  // namespace Ombrix::Engine::UI

struct LanguageInfo;
class LanguageItemHomeController;

// The title screen and the switch between the home view and the play view. At start it plays the loading
// sequence, then goes home (or, on the app's first run, straight into the mode the tuning names). The home
// group holds the play buttons of both modes, rank, settings, skins, shop, the language carousel, the best
// score, the mascot that tries on every skin, and the offer to continue a saved level; the gameplay group
// holds the first-play lesson. Other screens come back through GoHome and start a mode through PlayClick.
class HomeMenu : public Ombrix::UIManager::SingletonUI<HomeMenu> {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    using SceneObject = Ombrix::Engine::SceneObject;
    using Button = Ombrix::Engine::UI::Button;
    using Text = Ombrix::Engine::UI::Text;
    using Localize = Ombrix::Engine::UI::Localize;
    using RectTransform = Ombrix::Engine::UI::RectTransform;
    using SkeletonGraphic = Ombrix::Engine::SkeletonGraphic;

    // The mascot's skins in the order it wears them, with its idle and change animations.
    static constexpr int kMascotSkins = 6;
    static std::string MascotIdle(int skin);
    static std::string MascotChange(int skin);

    // Builds the screen's layout onto a fresh object (the prefab "UI/HomeMenu").
    static void Build(SceneObject& root);
    // The device's language name; Localization::SystemLanguage unless a test sets it.
    static std::function<std::string()>& SystemLanguage();
    // The language index the first run picks: the last entry whose name contains `systemLanguage`, or
    // `current` when none does.
    static int MatchSystemLanguage(const std::vector<LanguageInfo>& languages,
                                   const std::string& systemLanguage, int current);

    // Template elements.
    Ref<Button> _settingButton, _playButton, _playLevelButton, _rankButton, _tutTapContinueButton,
        _skinButton, _shopButton;
    Ref<Ombrix::Engine::UI::ScrollSnap> _scrollSnapRect2;
    Ref<RectTransform> _languageParent;
    // Builds one carousel panel under the given parent.
    std::function<LanguageItemHomeController*(RectTransform*)> _languageItemController;
    std::vector<Ref<LanguageItemHomeController>> _languageItemHomes;
    Ref<Button> _languagePreviousButton, _languageNextButton;
    Ref<SceneObject> _gamePlayObject, _homeObject;
    Ref<Ombrix::Engine::UI::CanvasGroup> _homeCanvasGroup, _gameplayCanvasGroup;
    Ref<SceneObject> _loadingObject;
    Ref<Text> _loadingText;
    Ref<Localize> _loadingLocalize;
    Ref<SkeletonGraphic> _loadingSke;
    // Its length is the number of loading steps.
    std::string _loadingAddText = "...";
    Ref<RectTransform> _logoImg;
    // The two logos: [0] for language 1, [1] for every other.
    std::array<Ref<SceneObject>, 2> _logoSprite;
    Ref<SceneObject> _tutObj;
    Ref<SkeletonGraphic> _tutSke;
    Ref<Text> _tutText;
    Ref<Localize> _tutLocalize;
    Ref<Text> _tutTapText;
    int _currentTutInex = 0;
    Ref<SceneObject> objHighScore;
    Ref<Text> txtHighScore;
    Ref<SceneObject> objNewTag;
    Ref<Localize> levelButtonLocalize;
    Ref<SkeletonGraphic> skeletonSkin;
    Ref<SceneObject> objContinuePopup;
    Ref<RectTransform> objCenter;
    Ref<Button> btnYesContinue, btnNoContinue;
    int indexSkin = 0;

    // Back home: status Home, the board hidden, the home group shown.
    void GoHome();
    // Starts a mode: the play view, then the lesson on the first play, else the game at once.
    void PlayClick(bool isModeEndless);
    // Shows the home group (true) or the gameplay group (false), fading in on unscaled time.
    void ActiveHome(bool isActive);
    // "HomeLoading" while loading, "HomeMenu" at home, "GamePlay" while a game is shown.
    std::string ViewName() const override;
    // The shown group is fading in.
    bool IsOpening() const override;

    // The lesson: 0 and 1 are its steps, 2 ends it and starts the game.
    void RunTutorialStep(int step);
    void TutTapContinueClick();

    // Language set-up: the first run's pick from the system language, then the carousel's panels.
    void SetupLanguage();
    void ChooseLogo();
    // The carousel came to rest on a panel.
    void LanguageSelected(int index);
    void CheckContinuePopup();
    void ShowHighScore();
    // Stops any running cycle and starts a new one with a 1 s idle.
    void RestartMascotCycle();

    bool isLoading() const { return loading_; }

    void CheckLanguageEventRegisterListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static Ombrix::Engine::Routine LoadingSequence(Ref<HomeMenu> self);
    static Ombrix::Engine::Routine MascotCycle(Ref<HomeMenu> self, float idle);
    void FinishLoading();
    void ContinueYes();
    void ContinueNo();
    void TutorialAnimationEnded(int step);
    void StartTapBlink();
    void StopTapBlink();
    int CurrentLanguage() const;

    bool loading_ = false;
    Ombrix::Engine::RoutineHandle mascotRoutine_;
};
