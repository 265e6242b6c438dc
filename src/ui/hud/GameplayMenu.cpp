/*
 * Keeps the in-game screen in step with the game. Bus events and direct calls lead to methods that
 * read current values from the shared GameplayMenuHost hooks and write them to the widgets, so the
 * events' payloads go unused. A loss locks the top buttons and, a second later, flashes the
 * screen; ShowUIModeLevel unlocks the buttons again. EffectSnapImageMove hides both flash and
 * snapshot when its move ends. Widgets are reached through refs tested before use, so an absent
 * one is skipped.
 */
#include "ui/hud/GameplayMenu.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "frame/EventDispatcherExtension.h"
#include "presentation/audio/AudioManager.h"
#include "ui/stack/CanvasManager.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Audio::AudioManager;
using Ombrix::Audio::eSoundName;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;
using Ombrix::UIManager::MakeUIArgs;

namespace {
void Show(const Ref<SceneObject>& object, bool value) {
    if (SceneObject* o = object.Get()) o->SetActive(value);
}
template <class C>
void Show(const Ref<C>& component, bool value) {
    if (C* c = component.Get()) c->sceneObject()->SetActive(value);
}
void Interactable(const Ref<UI::Button>& button, bool value) {
    if (UI::Button* b = button.Get()) b->interactable = value;
}
void PlaySound(eSoundName name) {
    if (AudioManager::IsInstanceValid()) AudioManager::Instance()->Shot(name, 1.0f);
}
// The canvas's centre in its world coordinates.
Vector3 CanvasCentre() {
    Vector2 s = UI::Canvas::ScreenSize();
    return {s.x * 0.5f, s.y * 0.5f, 0.0f};
}
}  // namespace

// One host for the program, created at the first call and handed out by mutable reference, so a
// hook set through it is seen by later callers.
GameplayMenuHost& GameplayMenu::Host() {
    static GameplayMenuHost host;
    return host;
}

// ---- lifecycle

void GameplayMenu::Start() {
    if (UI::Button* b = _rankButton.Get()) b->onClick.AddListener([this] { RankClick(); });
    if (UI::Button* b = _settingButton.Get()) b->onClick.AddListener([this] { SettingClick(); });
    if (UI::Button* b = _btnClosePanelCustomeNeed.Get())
        b->onClick.AddListener([this] { HideCustomerNeedPanel(); });
    if (UI::Button* b = _infoEvolutionButton.Get())
        b->onClick.AddListener([this] { InfoEvolutionBtnClick(); });
    if (UI::Button* b = _closeInfoEvolutionBtn.Get())
        b->onClick.AddListener([this] { CloseInfoEvolutionBtnClick(); });
    UpdateScore();
    StartPreviewBob();
    // With the hook empty LevelUnlocked gives 1, so the player counts as new.
    canShowFirstInfoEvolution = Host().LevelUnlocked() <= 1;
}

// Paired with OnDisable: each listener added here is removed there, so an inactive screen gets no
// events and a re-enabled one is not registered twice.
void GameplayMenu::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateScore,
                                               &GameplayMenu::UpdateScoreEventRegisterListener);
    EventDispatcherExtension::RegisterListener(this, EventID::Lose, &GameplayMenu::LoseEventRegisterListener);
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateSkin,
                                               &GameplayMenu::UpdateSkinEventRegisterListener);
    Show(flashImg, false);
    Show(snapImg, false);
    UpdateBottomObj();
}

void GameplayMenu::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateScore,
                                             &GameplayMenu::UpdateScoreEventRegisterListener);
    EventDispatcherExtension::RemoveListener(this, EventID::Lose, &GameplayMenu::LoseEventRegisterListener);
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateSkin,
                                             &GameplayMenu::UpdateSkinEventRegisterListener);
    customerAppearTween.Kill();
}

void GameplayMenu::UpdateScoreEventRegisterListener(Component*, const Ombrix::EventPayload*) {
    UpdateScore();
}

void GameplayMenu::UpdateSkinEventRegisterListener(Component*, const Ombrix::EventPayload*) {
    // The kind stays the same; the call reloads it with the skin now selected.
    UpdateNextFruit(idNextFruit);
}

void GameplayMenu::LoseEventRegisterListener(Component*, const Ombrix::EventPayload*) {
    SetTopButtonsInteractable(false);
    Show(infoEvolutionObj, false);
    // Restarting the wait keeps two losses in quick succession from flashing twice.
    flashRoutine_.Stop();
    flashRoutine_ = StartRoutine(FlashLater(this));
}

Routine GameplayMenu::FlashLater(GameplayMenu* self) {
    co_await WaitForSeconds{1.0f};
    self->EffectFlash();
}

// ---- score and next fruit

void GameplayMenu::UpdateScore() {
    int score = Host().Score();
    if (UI::Text* t = _scoreTxt.Get()) t->text = std::to_string(score);
    if (RectTransform* group = scoreObj.Get()) {
        Tweens::Kill(group);
        // A pulse cut short at 1.05 would become the next one's starting size, and the yoyo would
        // return there; the reset keeps the resting size at 1. One pulse goes 1, 1.1, 1 in 0.13 s.
        group->SetLocalScale(Vector3::One());
        Tweens::Scale(group, 1.1f, 0.065f).SetEase(Ease::InOutBack).SetLoops(2, LoopType::Yoyo);
    }
    // A tie counts as a record: with a best of 50, a score of 50 shows the new-best badge and 49
    // shows the best score.
    int best = Host().BestScore();
    // No points yet is no record, even against no best yet.
    if (score < best || score <= 0) {
        Show(highScore, true);
        if (UI::Text* t = scoreHighTxt.Get()) t->text = std::to_string(best);
        Show(iconHigh, false);
    } else {
        Show(highScore, false);
        Show(iconHigh, true);
    }
}

void GameplayMenu::UpdateNextFruit(int idFruit) {
    // Stored before the early returns so that a later skin change redraws the right kind.
    idNextFruit = idFruit;
    SkeletonGraphic* preview = nextFruitSkeletonGraphic.Get();
    if (!preview) return;
    const GameplayMenuHost& host = Host();
    float s = host.fruitScaleUI ? host.fruitScaleUI(idFruit) : 1.0f;
    preview->transform()->SetLocalScale({s, s, s});
    if (!host.fruitSkeletonPath) return;
    std::string path = host.fruitSkeletonPath(idFruit);
    if (path.empty()) return;
    // Skins are named by id: id 2 gives "S2", and an empty hook gives "S0".
    std::string skin = "S";
    skin += std::to_string(host.SelectedSkinId());
    preview->dataPath = path;
    if (preview->SetSkeletonData(path, {skin}) && preview->HasAnimation("idle"))
        preview->state()->SetAnimation(0, "idle", true);
}

void GameplayMenu::StartPreviewBob() {
    RectTransform* preview = nextFruitObj.Get();
    if (!preview) return;
    // The loop runs from -110 to -120 and back, one second each way. Build places the object at
    // -110, so neither the first pass nor a repeat jumps.
    Sequence bob = Tweens::NewSequence();
    bob.Append(UI::UITweens::AnchorPosY(preview, -120.0f, 1.0f).SetEase(Ease::Linear))
        .Append(UI::UITweens::AnchorPosY(preview, -110.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(-1)
        .SetTarget(preview);
}

// ---- buttons

void GameplayMenu::RankClick() {
    // The pause hook runs before the popup is pushed, and PauseGame is posted afterwards even when
    // there is no canvas manager. SettingClick keeps the same order.
    if (Host().pauseForPopup) Host().pauseForPopup();
    if (CanvasManager* manager = CanvasManager::Instance()) manager->Push(eUIName::RankPop, MakeUIArgs(true));
    EventDispatcherExtension::PostEvent(this, EventID::PauseGame);
}

void GameplayMenu::SettingClick() {
    if (Host().pauseForPopup) Host().pauseForPopup();
    if (CanvasManager* manager = CanvasManager::Instance()) manager->Push(eUIName::SettingPopup);
    EventDispatcherExtension::PostEvent(this, EventID::PauseGame);
}

void GameplayMenu::SetTopButtonsInteractable(bool value) {
    Interactable(_settingButton, value);
    Interactable(_rankButton, value);
    Interactable(_infoEvolutionButton, value);
}

// ---- loss flash and snapshot

void GameplayMenu::EffectFlash() {
    UI::Image* flash = flashImg.Get();
    if (!flash) return;
    flash->sceneObject()->SetActive(true);
    Tweens::Kill(flash);
    // Alpha starts at 0, rises to 0.5 and falls back in half a second. The image then stays active
    // but clear until EffectSnapImageMove or OnEnable hides it.
    flash->color = Color::White().WithAlpha(0.0f);
    UI::UITweens::Fade(flash, 0.5f, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    PlaySound(eSoundName::CameraShot);
}

void GameplayMenu::EffectSnapImageMove(Vector3 posEnd, std::function<void()> callback) {
    UI::Image* snapshot = snapImg.Get();
    if (!snapshot) {
        // A caller waiting on the callback goes on even though there is nothing to move.
        if (callback) callback();
        return;
    }
    Transform* t = snapshot->transform();
    // Tweens are killed by target, so the image and its transform need a call each; a leftover
    // move would fight the new one.
    Tweens::Kill(snapshot);
    Tweens::Kill(t);
    t->SetLocalScale(Vector3::One());
    if (Host().snapshotSprite) snapshot->sprite = Host().snapshotSprite();
    snapshot->sceneObject()->SetActive(true);
    Tweens::Scale(t, 0.5f, 0.9f).SetEase(Ease::InOutBack);
    Tweens::Move(t, {posEnd.x, posEnd.y, 0.0f}, 0.9f)
        .SetEase(Ease::InOutQuad)
        .OnComplete([this, cb = std::move(callback)] {
            Show(flashImg, false);
            Show(snapImg, false);
            if (cb) cb();
        });
}

// ---- mode layout

void GameplayMenu::ShowUIModeLevel() {
    // Switches between the two layouts: order bar, level label and evolution button for level
    // mode, rank button and score for endless. The customer panel is closed for endless mode but
    // not opened for level mode. The buttons are unlocked here because a loss locks them.
    SetTitleVictory(false);
    bool level = Host().IsLevelMode();
    Show(fruitTargetObj, level);
    Show(txtLevel, level);
    Show(_infoEvolutionButton, level);
    Show(_rankButton, !level);
    Show(scoreObj, !level);
    if (!level) Show(customerNeedPanel, false);
    SetTopButtonsInteractable(true);
    if (RectTransform* icon = fakeBtnEvolutionIconTrans.Get()) {
        Tweens::Kill(icon);
        icon->SetPosition(CanvasCentre());
        icon->sceneObject()->SetActive(false);
    }
}

// The 250 equals the resting height in Build; the two have to agree, or enabling the screen would
// shift the bar.
void GameplayMenu::UpdateBottomObj() {
    // The platform knows no notched phones here, so the bar sits at its usual height.
    if (RectTransform* bar = bottomObj.Get()) bar->SetAnchoredPosition({0.0f, 250.0f});
}

void GameplayMenu::SetBottomPos(Vector3 pos) {
    if (RectTransform* bar = bottomObj.Get()) bar->SetPosition({pos.x, pos.y, bar->position().z});
}

Vector3 GameplayMenu::GetPositionButtonDestroyTypeFruit() const {
    UI::Button* b = _itemDestroyType.Get();
    // Without the button the result is the zero vector, which a caller cannot tell from a real
    // position at the origin.
    return b ? b->transform()->position() : Vector3{};
}

void GameplayMenu::ActiveControlUIObject(bool value) {
    Show(controlUIObject, value);
}

void GameplayMenu::ActiveBlockClick(bool value) {
    Show(blockClickObj, value);
}
