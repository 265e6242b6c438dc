/*
 * Plays the open and close clips of a popup and fires their events. OpenAnimator and CloseAnimator
 * both reset, set the two parameters and leave it to Evaluate whether a clip may start. A request
 * that cannot start yet stays in open_ or close_: OnEnable takes up a waiting open,
 * SetEnableAnimator either one. Each clip is a sequence held in clip_, and its last callback moves
 * state_ on.
 */
#include "ui/stack/PopupAnimatorController.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace Ombrix::UIManager {

using Engine::SceneObject;
using Engine::Tweens;
using Engine::UI::CanvasGroup;
using Engine::UI::RectTransform;
using Engine::UI::UITweens;

void PopupAnimatorController::Awake() {
    Group();
}

// Looks the group up on first need and stores it, so later calls find fadeGroup set. A group
// assigned beforehand is kept.
CanvasGroup* PopupAnimatorController::Group() {
    if (!fadeGroup) {
        CanvasGroup* g = sceneObject()->GetComponent<CanvasGroup>();
        fadeGroup = g ? g : sceneObject()->AddComponent<CanvasGroup>();
    }
    return fadeGroup.Get();
}

void PopupAnimatorController::Pose(float scale, float alpha) {
    if (RectTransform* panel = mainContentRect.Get()) panel->SetLocalScale({scale, scale, 1.0f});
    if (CanvasGroup* g = Group()) g->alpha = alpha;
}

// The blocker is hidden here because a clip stopped midway does not reach the end event that would
// hide it. Scale and alpha are left alone, as PlayOpen and PlayClose pose the popup themselves.
void PopupAnimatorController::ResetAnimator() {
    clip_.Kill();
    clip_ = {};
    state_ = State::Closed;
    open_ = close_ = false;
    if (SceneObject* blocker = blockClickObj.Get()) blocker->SetActive(false);
}

void PopupAnimatorController::OpenAnimator() {
    ResetAnimator();
    open_ = true;
    close_ = false;
    Evaluate();
}

void PopupAnimatorController::CloseAnimator() {
    ResetAnimator();
    close_ = true;
    open_ = false;
    Evaluate();
}

void PopupAnimatorController::Evaluate() {
    if (!animatorEnabled_ || !isActiveAndEnabled()) return;
    // An open needs the Closed state, which the reset in OpenAnimator provides, so asking again
    // while open replays the clip. A close may start from any state but Closing.
    if (open_ && !close_ && state_ == State::Closed) PlayOpen();
    if (close_ && !open_ && state_ != State::Closing) PlayClose();
}

void PopupAnimatorController::PlayOpen() {
    state_ = State::Opening;
    // The clip's first frame shows at once; its events fire as it plays, after this frame's updates.
    Pose(closedScale, 0.0f);
    clip_ = Tweens::NewSequence();
    clip_.InsertCallback(0.0f, [this] { StartEventAnimOpenPopup(); });
    if (RectTransform* panel = mainContentRect.Get())
        clip_.Insert(0.0f, Tweens::Scale(panel, 1.0f, openDuration).SetEase(Engine::Ease::OutBack));
    // The fade takes 0.6 of the clip, 0.18 of the default 0.3 seconds, so the popup is fully
    // opaque while the panel is still settling.
    if (CanvasGroup* g = Group())
        clip_.Insert(0.0f, UITweens::Fade(g, 1.0f, openDuration * 0.6f).SetEase(Engine::Ease::Linear));
    clip_.InsertCallback(openDuration, [this] { EndEventAnimOpenPopup(); });
    clip_.SetTarget(this).SetUnscaled();
}

void PopupAnimatorController::PlayClose() {
    state_ = State::Closing;
    // A close asked for in mid-open starts from full size and full alpha, not from where the
    // opening had got to.
    Pose(1.0f, 1.0f);
    clip_ = Tweens::NewSequence();
    clip_.InsertCallback(0.0f, [this] { StartEventAnimClosePopup(); });
    if (RectTransform* panel = mainContentRect.Get())
        clip_.Insert(0.0f, Tweens::Scale(panel, closedScale, closeDuration).SetEase(Engine::Ease::InBack));
    if (CanvasGroup* g = Group())
        clip_.Insert(0.0f, UITweens::Fade(g, 0.0f, closeDuration).SetEase(Engine::Ease::Linear));
    clip_.InsertCallback(closeDuration, [this] { EndEventAnimClosePopup(); });
    clip_.SetTarget(this).SetUnscaled();
}

void PopupAnimatorController::StartEventAnimOpenPopup() {
    if (eventStartAnimOpenPopup) eventStartAnimOpenPopup();
    if (SceneObject* blocker = blockClickObj.Get()) blocker->SetActive(true);
}

void PopupAnimatorController::EndEventAnimOpenPopup() {
    if (SceneObject* blocker = blockClickObj.Get()) blocker->SetActive(false);
    // The state moves on before the callback runs, so a callback that calls CloseAnimator keeps
    // its Closing state.
    if (state_ == State::Opening) state_ = State::Open;
    if (eventEndAnimOpenPopup) eventEndAnimOpenPopup();
}

void PopupAnimatorController::StartEventAnimClosePopup() {
    if (eventStartAnimClosePopup) eventStartAnimClosePopup();
    if (SceneObject* blocker = blockClickObj.Get()) blocker->SetActive(true);
}

void PopupAnimatorController::EndEventAnimClosePopup() {
    if (SceneObject* blocker = blockClickObj.Get()) blocker->SetActive(false);
    // The callback may hide the popup, which brings OnDisable in before the lines below. OnDisable
    // leaves close_ set when open_ is false, so it is cleared here.
    if (eventEndAnimClosePopup) eventEndAnimClosePopup();
    open_ = close_ = false;
    state_ = State::Closed;
}

void PopupAnimatorController::SetEventStartAnimOpenPopup(std::function<void()> callback) {
    eventStartAnimOpenPopup = std::move(callback);
}
void PopupAnimatorController::SetEventEndAnimOpenPopup(std::function<void()> callback) {
    eventEndAnimOpenPopup = std::move(callback);
}
void PopupAnimatorController::SetEventStartAnimClosePopup(std::function<void()> callback) {
    eventStartAnimClosePopup = std::move(callback);
}
void PopupAnimatorController::SetEventEndAnimClosePopup(std::function<void()> callback) {
    eventEndAnimClosePopup = std::move(callback);
}

void PopupAnimatorController::SetEnableAnimator(bool value) {
    animatorEnabled_ = value;
    if (!value) {
        clip_.Pause();
        return;
    }
    // A clip held by the pause goes on from where it stopped. With no live clip, Evaluate starts
    // what was asked for in the meantime; a popup that is already open stays as it is.
    if (clip_.IsActive())
        clip_.Play();
    else
        Evaluate();
}

void PopupAnimatorController::Shake(float duration, Engine::Vector2 strength, int vibratio, float randomness,
                                    Engine::Ease easeMove) {
    RectTransform* panel = mainContentRect.Get();
    if (!panel) return;
    // An earlier shake is stopped and its leftover offset removed, otherwise repeated shakes could
    // move the panel away from its place.
    Tweens::Kill(panel);
    panel->SetAnchoredPosition({0.0f, 0.0f});
    UITweens::ShakeAnchorPos(panel, duration, strength, vibratio, randomness, true)
        .SetEase(easeMove)
        .SetUnscaled();
}

bool PopupAnimatorController::GetBool(const std::string& name) const {
    if (name == openBool) return open_;
    if (name == closeBool) return close_;
    return false;
}

void PopupAnimatorController::OnEnable() {
    // An open asked for before this component was enabled (the popup's own activation handler ran first).
    if (open_ && !close_) Evaluate();
}

void PopupAnimatorController::OnDisable() {
    // Hidden in mid-display: start from the closed state next time.
    if (open_ && !close_) CloseAnimator();
    // This also covers a popup hidden in mid-close, where open_ is false and the branch above is
    // skipped.
    clip_.Kill();
    clip_ = {};
    state_ = State::Closed;
}

void PopupAnimatorController::OnDestroy() {
    // The clip's callbacks hold this object's pointer, so the clip must not outlive it.
    clip_.Kill();
}

}  // namespace Ombrix::UIManager
