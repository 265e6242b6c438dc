#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "frame/SingletonComponent.h"
#include "frame/scenes/TransitionAnimator.h"

namespace Ombrix::Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Ombrix::Engine::UI

// A full-screen cover that hides a change of screens, in three kinds: Type1 fades, Type2 fades with a
// progress bar, Type3 slides down from the top. Its animator's clips call EndLoadingInAnimEvent once the
// cover is in and EndLoadingOutAnimEvent once it is out again.
class LoadingTransitionFX : public Ombrix::SingletonComponent<LoadingTransitionFX> {
public:
    enum class TransitionType { Type1 = 0, Type2 = 1, Type3 = 2 };

    static inline const std::string nameAnimIdle = "LoadingTransitionIdle";
    static inline const std::string nameAnimInType1 = "LoadingTransitionInType1";
    static inline const std::string nameAnimOutType1 = "LoadingTransitionOutType1";
    static inline const std::string nameAnimInType2 = "LoadingTransitionInType2";
    static inline const std::string nameAnimOutType2 = "LoadingTransitionOutType2";
    static inline const std::string nameAnimInType3 = "LoadingTransitionInType3";
    static inline const std::string nameAnimOutType3 = "LoadingTransitionOutType3";

    // Seconds of the in and out clips.
    static constexpr float kClipSeconds = 0.35f;

    Ombrix::Engine::Ref<TransitionAnimator> animator;
    // The cover: faded by its group, slid by its rect.
    Ombrix::Engine::Ref<Ombrix::Engine::UI::CanvasGroup> coverGroup;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::RectTransform> coverRect;
    // The bar of Type2 and what holds it (shown only for Type2).
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> fillProgressImage;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> fillBarObject;
    // The bar's full size, read when the component wakes.
    Ombrix::Engine::Vector2 sizeFill;
    TransitionType transitionType = TransitionType::Type1;
    std::function<void()> callBackEndAnimInEvent;
    std::function<void()> callBackEndAnimOutEvent;

    void TransitionType1(std::function<void()> callBackEndAnimIn);
    // The bar starts empty and grows to `percent` (0 to 1) of its width at `speed` canvas units per real
    // second, then `callBackEndFill` runs.
    void TransitionType2(float percent, float speed, std::function<void()> callBackEndFill,
                         std::function<void()> callBackEndAnimIn);
    void TransitionType3(std::function<void()> callBackEndAnimIn);
    // Plays the out clip of the current kind; `callBack` runs once the cover is gone.
    void DisableLoading(std::function<void()> callBack);

    // Animator events.
    void EndLoadingInAnimEvent();
    void EndLoadingOutAnimEvent();

    // The bar's width now.
    float FillWidth() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void AddClips();
    void PlayIn(TransitionType type, const std::string& state, std::function<void()> callBackEndAnimIn);
    void SetFillWidth(float width);
    // Cover alpha and how far it sits above the screen (1 = a whole screen up).
    void PoseCover(float alpha, float raise, bool showBar);

    Ombrix::Engine::Tween fillTween_;
};
