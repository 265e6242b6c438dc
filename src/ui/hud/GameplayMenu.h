#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "frame/EventDispatcher.h"
#include "ui/hud/FruitCustomerTarget.h"
#include "ui/hud/GameplayMenuHost.h"
#include "ui/kit/FruitTargetUI.h"
#include "ui/stack/SingletonUI.h"

namespace Ombrix::Engine {
class SceneObject;
class SkeletonGraphic;
}  // namespace Ombrix::Engine

namespace Ombrix::Engine::UI {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI

// The screen over the board while a game is played: score and best score (endless mode), level label and
// order bar (level mode), the next fruit, the rank and settings buttons, the boosters' bar, the loss flash
// and the board snapshot. Driven by the board and the game flow through Instance; listens to UpdateScore,
// Lose and UpdateSkin while active. Positions named "world" here are the canvas's world coordinates
// (logical pixels, y up).
class GameplayMenu : public Ombrix::UIManager::SingletonUI<GameplayMenu> {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    using SceneObject = Ombrix::Engine::SceneObject;
    using Button = Ombrix::Engine::UI::Button;
    using RectTransform = Ombrix::Engine::UI::RectTransform;
    using Vector3 = Ombrix::Engine::Vector3;

    // The hooks the game fills in once at start-up.
    static GameplayMenuHost& Host();
    // Builds the screen's layout onto a fresh object (the prefab "UI/GameplayMenu").
    static void Build(SceneObject& root);

    // Template elements.
    Ref<Button> _rankButton, _settingButton, _infoEvolutionButton, _closeInfoEvolutionBtn, snap;
    Ref<SceneObject> controlUIObject, blockClickObj;
    Ref<SceneObject> highScore, iconHigh;
    Ref<RectTransform> scoreObj;
    Ref<RectTransform> nextFruitObj;
    Ref<SceneObject> infoEvolutionObj;
    Ref<RectTransform> fakeBtnEvolutionIconTrans;
    Ref<Ombrix::Engine::UI::Text> _scoreTxt, scoreHighTxt;
    Ref<Ombrix::Engine::UI::Image> snapImg, flashImg;
    Ref<Button> _itemKnife, _itemPlate, _itemShuffer, _itemDestroyType;
    Ref<Ombrix::Engine::UI::Text> txtLevel;
    Ref<RectTransform> bottomObj;
    Ref<SceneObject> fruitTargetObj;
    std::vector<Ref<FruitTargetUI>> listFruitTargetUI;
    Ref<SceneObject> titleVictory;
    Ref<Ombrix::Engine::SkeletonGraphic> skeletonTitleVictory;
    std::vector<Ref<FruitCustomerTarget>> listFruitTargetInCustomerNeed;
    Ref<Ombrix::Engine::UI::CanvasGroup> customerNeedPanel;
    Ref<RectTransform> customerNeedRectTranform;
    Ref<SceneObject> hippoObj, hippoHandObj, capybaraObj, fruitTargetCustomerObj;
    // The customers drawn from their skeletons.
    Ref<Ombrix::Engine::SkeletonGraphic> hippoSkeleton, capybaraSkeleton;
    Ref<Button> _btnClosePanelCustomeNeed;
    Ref<Ombrix::Engine::UI::Text> titleCustomNeedLocalize;
    Ref<Ombrix::Engine::SkeletonGraphic> nextFruitSkeletonGraphic;

    // Run-time state.
    int idCustomer = 0;
    int idNextFruit = 0;
    Ombrix::Engine::Sequence customerAppearTween;
    bool isDisablePopupCustomNeed = false;
    bool canShowFirstInfoEvolution = false;

    // Called by the board and the game flow.
    void UpdateNextFruit(int idFruit);
    void InitFruitTargetInLevel();
    void ShowCustomerNeedPanel();
    void HideCustomerNeedPanel();
    void ShowUIModeLevel();
    bool CheckShowBooter() const;
    void UpdateTextMissionFruit(int indexOfList, int value, bool isShowEffect, Vector3 positionEffect);
    void SetEffectDoneLevelInBarFruit();
    void EffectSnapImageMove(Vector3 posEnd, std::function<void()> callback);
    void DisableEffectPlate();
    void InteractableBoosterWithPlate(bool interactable);

    // The screen's own.
    void UpdateScore();
    void EffectFlash();
    void RankClick();
    void SettingClick();
    void InfoEvolutionBtnClick();
    void CloseInfoEvolutionBtnClick();
    void CheckFirstShowInfoEvolution();
    void ShowBooster();
    void SetTitleVictory(bool isShow);
    void UpdateBottomObj();
    void ActiveControlUIObject(bool value);
    void ActiveBlockClick(bool value);
    void SetBottomPos(Vector3 pos);
    Vector3 GetPositionButtonDestroyTypeFruit() const;

    // Bus handlers.
    void UpdateScoreEventRegisterListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*);
    void LoseEventRegisterListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*);
    void UpdateSkinEventRegisterListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Ombrix::Engine::Routine FlashLater(GameplayMenu* self);
    static Ombrix::Engine::Routine CloseCustomerNeedLater(GameplayMenu* self);
    void ShowCustomer();
    Button* BoosterButton(HudBooster booster) const;
    void SetTopButtonsInteractable(bool value);
    void StartPreviewBob();

    Ombrix::Engine::RoutineHandle flashRoutine_;
    Ombrix::Engine::RoutineHandle autoCloseRoutine_;
};
