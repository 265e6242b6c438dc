#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer2D.h"
#include "presentation/anim/SkeletonRequestQueue.h"

// Plays animations and skins on the world-space skeleton beside it (every fruit body has one). Requests
// may come on the very frame the object is made or activated: those that need the renderer's animation
// state wait for it (SkeletonRequestQueue); they are lost when the object is deactivated first. Every
// operation needs the skeleton renderer ("Skeleton is null" otherwise, and nothing happens); the sorting
// and visibility ones need the mesh renderer that draws it.
class SkeletonAnimationController : public Ombrix::Engine::Component {
public:
    using Callback = std::function<void()>;
    using EventHandler = Ombrix::Engine::TrackEntry::EventCallback;

    // The renderer; when not set, the one on this object, taken when the controller wakes or starts.
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonAnimation> skeletonRenderer;
    // What draws it (the renderer itself); when not set, taken from the renderer's object.
    Ombrix::Engine::Ref<Ombrix::Engine::Renderer2D> meshSkeleton;
    // The name last asked for through the SetAnimation family; a guard against restarting the animation
    // that plays, not the renderer's real state.
    std::string currentAnimationState;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // `callBack` runs when the animation completes (for a looping one at the end of every loop),
    // `callBackStart` when it starts.
    //
    // Track 0 plays `name`. Ignored for the name in `currentAnimationState` and on an inactive object;
    // otherwise the name is recorded at once and set when the state exists. A name the skeleton lacks is
    // ignored silently.
    void SetAnimation(const std::string& name, bool loop, float timeScale = 1.0f, Callback callBack = {},
                      Callback callBackStart = {});
    // As SetAnimation, mixing in from the animation before over `mixDuration` seconds; a name the skeleton
    // lacks logs "{name} is null".
    void SetAnimationWithMixDuration(const std::string& name, bool loop, float timeScale = 1.0f,
                                     float mixDuration = 0.2f, Callback callBack = {},
                                     Callback callBackStart = {});
    // As SetAnimationWithMixDuration without the mix and without the same-name guard: restarts it.
    void SetAnimationLoopSame(const std::string& name, bool loop, float timeScale = 1.0f,
                              Callback callBack = {}, Callback callBackStart = {});
    // Plays `name` looping, with no same-name guard: `callBackStart` at its start, `callBack` at the
    // `loopCount`-th completion and every one after it.
    void SetAnimationWithLoopCount(const std::string& name, int loopCount, float timeScale = 1.0f,
                                   Callback callBack = {}, Callback callBackStart = {});
    // Queues `animation` after the track's current entry, without delay.
    void AddAnimation(const std::string& animation, bool loop, int trackIndex = 1, float timeScale = 1.0f,
                      Callback callBack = {}, Callback callBackStart = {});

    // A composite skin of the names, later ones winning; missing names log "Name skin {0} is null".
    void SetSkin(std::vector<std::string> nameSkins);
    // Swaps the skeleton data (a content path): tracks cleared, the composite of `nameSkins` worn.
    void ChangeSkeletonDataAsset(const std::string& dataAsset, std::vector<std::string> nameSkins);
    // Uses another renderer, and it as the mesh renderer.
    void ChangeSkeletonRenderer(Ombrix::Engine::SkeletonAnimation* renderer);

    // Time scale of the track's current entry (nothing when the track is empty).
    void SetTimeScaleCurrentAnim(int trackIndex, float timeScale = 1.0f);
    // The renderer's overall time scale.
    float TimeScaleMain() const;
    void SetTimeScaleMain(float value);
    // Time scale of track 0's current entry; 0 when nothing plays.
    float TimeScaleCurrentAnim() const;

    // Every track cleared, the setup pose, `currentAnimationState` emptied.
    void ClearTrack();
    // One track cleared, then the setup pose.
    void ClearTrack(int id);
    // Every track above 0, from the highest down, as ClearTrack(id).
    void ClearTrackAdd();

    float Opacity() const;
    void SetOpacity(float value);
    // Fades the opacity to `value` (SkeletonRequestQueue::Fade) while this object is active.
    void SetFadeOpacity(float value, float speed = 2.0f, Callback callBack = {});

    // The skeleton's own scale.
    float ScaleSkeleton() const;
    void SetScaleSkeleton(float value);
    float ScaleSkeletonX() const;
    void SetScaleSkeletonX(float value);
    float ScaleSkeletonY() const;
    void SetScaleSkeletonY(float value);

    Ombrix::Engine::SkeletonAnimation::MaskInteraction SpriteMaskInteraction() const;
    void SetSpriteMaskInteraction(Ombrix::Engine::SkeletonAnimation::MaskInteraction value);

    // Colours each slot; a missing one logs "Slot {0} was not found" and the others are still coloured.
    void SetColorSkeletonSlot(const std::vector<std::string>& nameSlots, Ombrix::Engine::Color color);
    // Seconds, or 0 with the log "{name} is null".
    float GetTimeDurationOfAnimation(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;
    bool IsSameSkeletonDataAsset(const std::string& dataAsset) const;

    void SetOrderLayer(int value);
    void SetSortingLayer(const std::string& value);
    // Shows or hides the mesh renderer.
    void ActiveMeshSkeleton(bool value);

    // `handler` hears the animation's events (removed when the controller goes).
    void SetAnimationStateEvent(EventHandler handler);
    void ResetAnimationState();

    // The afterimage component is not part of this game: neutral values, and setting does nothing.
    bool GhostEnable() const { return false; }
    void SetGhostEnable(bool) {}
    float GhostSpawnInterval() const { return 0.0f; }
    void SetGhostSpawnInterval(float) {}
    int GhostSpawnMaximum() const { return 0; }
    void SetGhostSpawnMaximum(int) {}
    float GhostFadeSpeed() const { return 0.0f; }
    void SetGhostFadeSpeed(float) {}
    Ombrix::Engine::Color GhostColor() const { return Ombrix::Engine::Color::Clear(); }
    void SetGhostColor(Ombrix::Engine::Color) {}

private:
    // The renderer, resolved if needed; logs "Skeleton is null" when there is none.
    Ombrix::Engine::SkeletonAnimation* Renderer() const;
    Ombrix::Engine::Renderer2D* Mesh() const;
    void Resolve();
    // The SetAnimation family once the guards passed.
    void Play(const std::string& name, bool loop, float timeScale, float mixDuration, bool logMissing,
              Callback callBack, Callback callBackStart, int completeFrom = 1);
    void Defer(SkeletonRequestQueue::Apply apply);

    SkeletonRequestQueue requests_;
    struct Listener {
        Ombrix::Engine::Ref<Ombrix::Engine::SkeletonAnimation> renderer;
        const Ombrix::Engine::AnimationState* state;
        int id;
    };
    std::vector<Listener> listeners_;
};
