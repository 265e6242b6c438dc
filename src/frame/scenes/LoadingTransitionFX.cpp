/*
 * Drives the loading cover through named animator states. A TransitionType call stores its kind
 * and callback and plays the matching in clip; DisableLoading later uses the stored kind to choose
 * the out clip. The end of each clip comes back through an End event, which runs the stored
 * callback once, and the out event then returns the animator to idle. Type2 also runs a separate
 * tween for the bar, with its own callback, independent of the clip. Awake has to run first, as it
 * records the bar's size and adds the states.
 */
#include "frame/scenes/LoadingTransitionFX.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

using Ombrix::Engine::Ease;
using Ombrix::Engine::Easing;
using Ombrix::Engine::Vector2;
using Ombrix::Engine::UI::UITweens;

namespace {
// Runs `callback` after clearing the slot, so the callback may set a new one.
void RunAndClear(std::function<void()>& slot) {
    std::function<void()> callback = std::move(slot);
    // A moved-from std::function has no specified content, so the slot is emptied explicitly.
    slot = nullptr;
    if (callback) callback();
}
}  // namespace

void LoadingTransitionFX::Awake() {
    SingletonComponent::Awake();
    if (isDuplicate()) return;
    // Read before anything resizes the bar, since SetFillWidth overwrites the width that later
    // fills are measured against.
    if (fillProgressImage) sizeFill = fillProgressImage->rectTransform()->sizeDelta();
    // An animator already assigned is kept; otherwise one on the same object is used, and failing
    // that one is added.
    if (!animator) animator = sceneObject()->GetComponent<TransitionAnimator>();
    if (!animator) animator = sceneObject()->AddComponent<TransitionAnimator>();
    AddClips();
    animator->Play(nameAnimIdle);
}

void LoadingTransitionFX::OnDestroy() {
    fillTween_.Kill();
}

void LoadingTransitionFX::AddClips() {
    using Clip = TransitionAnimator::Clip;
    auto in = [this] { EndLoadingInAnimEvent(); };
    auto out = [this] { EndLoadingOutAnimEvent(); };
    auto ease = [](float t) { return Easing::Evaluate(Ease::OutQuad, t); };
    // Idle has no end event, so returning to it runs no callback. It also resets what Type3 leaves
    // behind, a cover at full alpha one screen up, to hidden and back in place.
    animator->AddState(nameAnimIdle, Clip{0.0f, [this](float) { PoseCover(0.0f, 0.0f, false); }, {}});
    animator->AddState(nameAnimInType1,
                       Clip{kClipSeconds, [this](float t) { PoseCover(t, 0.0f, false); }, in});
    // The out clips mirror the in clips: at t = 0.25 the alpha here is 0.75, where the in clip has
    // 0.25.
    animator->AddState(nameAnimOutType1,
                       Clip{kClipSeconds, [this](float t) { PoseCover(1.0f - t, 0.0f, false); }, out});
    animator->AddState(nameAnimInType2,
                       Clip{kClipSeconds, [this](float t) { PoseCover(t, 0.0f, true); }, in});
    animator->AddState(nameAnimOutType2,
                       Clip{kClipSeconds, [this](float t) { PoseCover(1.0f - t, 0.0f, true); }, out});
    // Type3 stays at full alpha and only moves, from raise 1 down to 0 on the way in and back up
    // on the way out.
    animator->AddState(
        nameAnimInType3,
        Clip{kClipSeconds, [this, ease](float t) { PoseCover(1.0f, 1.0f - ease(t), false); }, in});
    animator->AddState(nameAnimOutType3,
                       Clip{kClipSeconds, [this, ease](float t) { PoseCover(1.0f, ease(t), false); }, out});
}

void LoadingTransitionFX::PoseCover(float alpha, float raise, bool showBar) {
    if (coverGroup) {
        coverGroup->alpha = alpha;
        // The cover swallows touches whenever it shows.
        coverGroup->blocksRaycasts = alpha > 0.0f;
        // Hidden, it costs nothing to draw; the animator beside this component keeps running.
        if (coverGroup->sceneObject() != sceneObject()) coverGroup->sceneObject()->SetActive(alpha > 0.0f);
    }
    // The offset is a share of the parent's height, so it fits any screen: with a height of 1000,
    // raise 0.25 gives 250.
    if (coverRect) coverRect->SetAnchoredPosition({0.0f, raise * coverRect->parentRect().height});
    if (fillBarObject) fillBarObject->SetActive(showBar);
}

void LoadingTransitionFX::PlayIn(TransitionType type, const std::string& state,
                                 std::function<void()> callBackEndAnimIn) {
    // Kind and callback are stored before the clip plays, so they are in place when its end event
    // fires. A callback still waiting from an earlier call is replaced and does not run.
    transitionType = type;
    callBackEndAnimInEvent = std::move(callBackEndAnimIn);
    if (animator) animator->Play(state);
}

void LoadingTransitionFX::TransitionType1(std::function<void()> callBackEndAnimIn) {
    PlayIn(TransitionType::Type1, nameAnimInType1, std::move(callBackEndAnimIn));
}

void LoadingTransitionFX::TransitionType2(float percent, float speed, std::function<void()> callBackEndFill,
                                          std::function<void()> callBackEndAnimIn) {
    // The earlier fill is stopped before the bar is emptied, or it would go on writing its own
    // width over the reset.
    fillTween_.Kill();
    SetFillWidth(0.0f);
    PlayIn(TransitionType::Type2, nameAnimInType2, std::move(callBackEndAnimIn));
    // Without a bar the fill counts as done at once, so a caller waiting for it still goes on.
    if (!fillProgressImage) {
        if (callBackEndFill) callBackEndFill();
        return;
    }
    // With a full width of 400, percent 0.5 gives a target of 200, reached in 2 seconds at speed
    // 100. The floor on speed keeps zero or negative values from giving a fill without a valid
    // duration, and unscaled time lets the bar grow while the time scale is 0.
    float target = sizeFill.x * std::clamp(percent, 0.0f, 1.0f);
    fillTween_ =
        UITweens::SizeDelta(fillProgressImage->rectTransform(), {target, sizeFill.y}, std::max(speed, 1e-3f))
            .SetSpeedBased()
            .SetUnscaled()
            .SetEase(Ease::Linear)
            .OnComplete([callBackEndFill] {
                if (callBackEndFill) callBackEndFill();
            });
}

void LoadingTransitionFX::TransitionType3(std::function<void()> callBackEndAnimIn) {
    PlayIn(TransitionType::Type3, nameAnimInType3, std::move(callBackEndAnimIn));
}

void LoadingTransitionFX::DisableLoading(std::function<void()> callBack) {
    callBackEndAnimOutEvent = std::move(callBack);
    // Type1 is the default, which also covers a call made before any transition was started.
    const std::string* state = &nameAnimOutType1;
    switch (transitionType) {
        case TransitionType::Type1:
            break;
        case TransitionType::Type2:
            // Stops a fill still under way, so the bar stays empty while the cover fades out.
            fillTween_.Kill();
            SetFillWidth(0.0f);
            state = &nameAnimOutType2;
            break;
        case TransitionType::Type3:
            state = &nameAnimOutType3;
            break;
    }
    if (animator) animator->Play(*state);
}

void LoadingTransitionFX::EndLoadingInAnimEvent() {
    RunAndClear(callBackEndAnimInEvent);
}

void LoadingTransitionFX::EndLoadingOutAnimEvent() {
    RunAndClear(callBackEndAnimOutEvent);
    if (animator) animator->Play(nameAnimIdle);
}

float LoadingTransitionFX::FillWidth() const {
    return fillProgressImage ? fillProgressImage->rectTransform()->sizeDelta().x : 0.0f;
}

void LoadingTransitionFX::SetFillWidth(float width) {
    if (fillProgressImage) fillProgressImage->rectTransform()->SetSizeDelta({width, sizeFill.y});
}
