#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "frame/SingletonComponent.h"
#include "presentation/anim/SkeletonRequestQueue.h"

// The skeleton operations for any renderer of either kind, passed as the first argument: world-space
// renderers (SkeletonAnimation) and UI ones (SkeletonGraphic). Requests that need the animation state wait
// for it in the manager's routines (SkeletonRequestQueue): they are not lost when the renderer's object
// is deactivated, only when the renderer goes or StopCoroutine is called. Two requests on a world renderer
// whose object is inactive are dropped instead: SetSkinSkeleton and ClearAllTrack ("only when active").
// No same-name guard and no recorded state; names the skeleton lacks log "{name} is null".
class MixSkinManager : public Ombrix::SingletonComponent<MixSkinManager> {
public:
    using Callback = std::function<void()>;
    using EventHandler = Ombrix::Engine::TrackEntry::EventCallback;
    using Renderer = Ombrix::Engine::SkeletonRenderer;

    // Composite skin of the names, later ones winning ("Name skin {0} is null" for missing ones): world,
    // only when active; UI, also when inactive.
    void SetSkinSkeleton(Renderer* ske, std::vector<std::string> nameSkins);
    // The composite skin at once.
    void ChangeSkinSkeleton(Renderer* ske, const std::vector<std::string>& nameSkins);
    // Swaps the skeleton data (content path) and wears the composite of `nameSkins`; on a UI renderer the
    // skin is asked for again through SetSkinSkeleton.
    void SetSkeletonDataAsset(Renderer* ske, const std::string& asset, std::vector<std::string> nameSkins);

    // As on SkeletonAnimationController, without the same-name guard.
    void SetAnimation(Renderer* ske, const std::string& name, bool loop, float timeScale = 1.0f,
                      Callback callBack = {}, Callback callBackStart = {});
    void SetAnimationWithMixDuration(Renderer* ske, const std::string& name, bool loop,
                                     float timeScale = 1.0f, float mixDuration = 0.2f, Callback callBack = {},
                                     Callback callBackStart = {});
    void SetAnimationLoopCount(Renderer* ske, const std::string& name, int loopCount, float timeScale = 1.0f,
                               Callback callBack = {}, Callback callBackStart = {});
    void AddAnimation(Renderer* ske, const std::string& name, bool loop, int trackIndex = 1,
                      float timeScale = 1.0f, Callback callBack = {}, Callback callBackStart = {});

    void SetTimeScaleMain(Renderer* ske, float timeScale);
    void SetTimeScaleCurrentAnim(Renderer* ske, int trackIndex, float timeScale = 1.0f);
    void SetOpacity(Renderer* ske, float opacity);
    void SetScaleSkeleton(Renderer* ske, float scale);
    void SetScaleSkeletonX(Renderer* ske, float scale);
    void SetScaleSkeletonY(Renderer* ske, float scale);
    // A missing slot logs "Slot {0} was not found"; the others are still coloured.
    void SetColorSkeletonSlot(Renderer* ske, std::vector<std::string> nameSlots, Ombrix::Engine::Color color);
    void SetAnimationStateEvent(Renderer* ske, EventHandler handler);

    void SetMaskInteraction(Ombrix::Engine::SkeletonAnimation* ske,
                            Ombrix::Engine::SkeletonAnimation::MaskInteraction value);
    void SetMaskable(Ombrix::Engine::SkeletonGraphic* ske, bool value);
    Ombrix::Engine::SkeletonAnimation::MaskInteraction GetMaskInteraction(
        const Ombrix::Engine::SkeletonAnimation* ske) const;
    bool GetMaskable(const Ombrix::Engine::SkeletonGraphic* ske) const;
    // On a world renderer's drawing; a UI renderer has no mesh renderer: logged, nothing done.
    void SetOrderLayer(Renderer* ske, int value);
    void SetSortingLayer(Renderer* ske, const std::string& value);

    // Every track cleared: world, only when active, then the setup pose; UI, also when inactive.
    void ClearAllTrack(Renderer* ske);
    // One track, or every track above 0 from the highest down; no setup pose.
    void ClearTrack(Renderer* ske, int id);
    void ClearTrackAdd(Renderer* ske);

    bool HasAnimation(const Renderer* ske, const std::string& name) const;
    // Track 0 plays that animation.
    bool IsCurrentAnimation(const Renderer* ske, const std::string& name) const;
    // Seconds, or 0 with the log "{name} is null".
    float GetTimeDurationOfAnimation(const Renderer* ske, const std::string& name) const;
    float GetDurationOfAnimation(const Renderer* ske, const std::string& name) const;
    bool IsSameSkeletonDataAsset(const Renderer* ske, const std::string& asset) const;
    float GetScaleSkeleton(const Renderer* ske) const;
    float GetScaleSkeletonX(const Renderer* ske) const;
    float GetScaleSkeletonY(const Renderer* ske) const;

    // Fades the opacity (SkeletonRequestQueue::Fade) while the renderer's object is active; nothing when it
    // is inactive.
    void SetFadeOpacity(Renderer* ske, float value, float speed = 2.0f, Callback callBack = {});
    // Stops every waiting request and fade of the manager.
    void StopCoroutine();

    void OnDisable() override;

private:
    static bool IsUi(const Renderer* ske);
    static bool Active(const Renderer* ske);
    // Defers `apply` on `ske`, dropped for an inactive world renderer when `onlyWhenActive`.
    void Request(Renderer* ske, SkeletonRequestQueue::Apply apply, bool onlyWhenActive = false);
    void Play(Renderer* ske, const std::string& name, bool loop, float timeScale, float mixDuration,
              Callback callBack, Callback callBackStart, int completeFrom);

    SkeletonRequestQueue requests_;
};
