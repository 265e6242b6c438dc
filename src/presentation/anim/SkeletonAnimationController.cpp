/*
 * Drives one world-space skeleton on behalf of the object it sits on. The SetAnimation family
 * checks its guards, then Play records the name and defers the real work through requests_ until
 * the renderer's animation state can take it. Renderer() is the common gate: nearly every
 * operation fetches the skeleton through it and does nothing when it returns null. Opacity, scale,
 * slot colour and track clearing act at once instead of waiting. currentAnimationState links the
 * calls: Play writes it, the same-name guards read it, and ClearTrack() and ResetAnimationState
 * empty it.
 */
#include "presentation/anim/SkeletonAnimationController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

using namespace Ombrix::Engine;

void SkeletonAnimationController::Awake() {
    Resolve();
}

void SkeletonAnimationController::Start() {
    // Repeated after Awake to pick up a renderer that was added in between; Resolve fills only
    // empty references, so one set by hand is kept.
    Resolve();
    if (!skeletonRenderer)
        Log::Error(FormatText("SkeletonAnimationController: no skeleton renderer on {0}", name()));
    else if (!meshSkeleton)
        Log::Error(FormatText("SkeletonAnimationController: no mesh renderer on {0}", name()));
}

void SkeletonAnimationController::OnDisable() {
    // The object's routines stop with it: waiting requests are lost.
    requests_.Clear();
}

void SkeletonAnimationController::OnDestroy() {
    // The renderer may have been given a new state since the listener was added, and the id means
    // something only to the state that issued it. The stored pointer is therefore compared and
    // never followed.
    for (const Listener& l : listeners_)
        if (SkeletonAnimation* r = l.renderer.Get(); r && r->state() == l.state)
            r->state()->RemoveListener(l.id);
    listeners_.clear();
}

void SkeletonAnimationController::Resolve() {
    if (!skeletonRenderer && sceneObject())
        skeletonRenderer = Ref<SkeletonAnimation>(sceneObject()->GetComponent<SkeletonAnimation>());
    // Must come after the lookup above, since the mesh reference is taken from the renderer just
    // found.
    if (!meshSkeleton && skeletonRenderer) meshSkeleton = Ref<Renderer2D>(skeletonRenderer.Get());
}

SkeletonAnimation* SkeletonAnimationController::Renderer() const {
    SkeletonAnimation* r = skeletonRenderer.Get();
    // Looks the component up without storing it, so calls made before Awake work as well.
    if (!r && sceneObject()) r = sceneObject()->GetComponent<SkeletonAnimation>();
    // Logged on every failed call, which is why the callers return without a message of their own.
    if (!r) Log::Error("Skeleton is null");
    return r;
}

Renderer2D* SkeletonAnimationController::Mesh() const {
    Renderer2D* mesh = meshSkeleton.Get();
    // Falls back on the skeleton renderer, which is itself a Renderer2D. When that is missing too,
    // two errors appear: one from Renderer() and one from here.
    if (!mesh) mesh = Renderer();
    if (!mesh) Log::Error(FormatText("{0} is null", "meshSkeleton"));
    return mesh;
}

void SkeletonAnimationController::Defer(SkeletonRequestQueue::Apply apply) {
    // The queue gets this controller as the owner of the wait, so OnDisable can drop what is
    // pending. Without a renderer nothing is queued.
    if (SkeletonAnimation* r = Renderer()) requests_.Defer(*this, r, std::move(apply));
}

// ---- animations

void SkeletonAnimationController::Play(const std::string& animation, bool loop, float timeScale,
                                       float mixDuration, bool logMissing, Callback callBack,
                                       Callback callBackStart, int completeFrom) {
    // Recorded before the work is deferred, so that a second SetAnimation("idle") in the same
    // frame is already stopped by the guard although the first has not been applied.
    currentAnimationState = animation;
    // Everything is captured by value because the lambda can run on a later frame.
    Defer([=](SkeletonRenderer& r) {
        if (!r.HasAnimation(animation)) {
            if (logMissing) Log::Warning(FormatText("{0} is null", animation));
            return;
        }
        TrackEntry* entry = r.state()->SetAnimation(0, animation, loop);
        if (!entry) return;
        entry->timeScale = timeScale;
        // Negative means that the caller gave no mix duration, so the entry keeps its own.
        if (mixDuration >= 0.0f) entry->mixDuration = mixDuration;
        if (callBack)
            entry->onComplete = [callBack, completeFrom](TrackEntry& e) {
                // For completeFrom 2 the first completion is skipped and callBack runs at the
                // second and at every later one.
                if (e.completedLoops() >= completeFrom) callBack();
            };
        if (callBackStart) entry->onStart = [callBackStart](TrackEntry&) { callBackStart(); };
    });
}

void SkeletonAnimationController::SetAnimation(const std::string& animation, bool loop, float timeScale,
                                               Callback callBack, Callback callBackStart) {
    // Renderer() is asked first, so a missing skeleton is logged even when the name would have
    // been ignored anyway.
    if (!Renderer() || animation == currentAnimationState || !sceneObject()->activeInHierarchy()) return;
    // The false keeps a missing name silent; the other callers of Play pass true and get a
    // warning.
    Play(animation, loop, timeScale, -1.0f, false, std::move(callBack), std::move(callBackStart));
}

void SkeletonAnimationController::SetAnimationWithMixDuration(const std::string& animation, bool loop,
                                                              float timeScale, float mixDuration,
                                                              Callback callBack, Callback callBackStart) {
    if (!Renderer() || animation == currentAnimationState || !sceneObject()->activeInHierarchy()) return;
    // Raised to at least 0, because Play would take a negative duration as "not given".
    Play(animation, loop, timeScale, std::max(mixDuration, 0.0f), true, std::move(callBack),
         std::move(callBackStart));
}

void SkeletonAnimationController::SetAnimationLoopSame(const std::string& animation, bool loop,
                                                       float timeScale, Callback callBack,
                                                       Callback callBackStart) {
    if (!Renderer() || !sceneObject()->activeInHierarchy()) return;
    // Play still records the name, so a plain SetAnimation with the same name afterwards is
    // ignored.
    Play(animation, loop, timeScale, -1.0f, true, std::move(callBack), std::move(callBackStart));
}

void SkeletonAnimationController::SetAnimationWithLoopCount(const std::string& animation, int loopCount,
                                                            float timeScale, Callback callBack,
                                                            Callback callBackStart) {
    if (!Renderer() || !sceneObject()->activeInHierarchy()) return;
    // Always loops, whatever the count; the count only sets the completion from which callBack
    // runs. Counts below 1 become 1, so 0 behaves like 1.
    Play(animation, true, timeScale, -1.0f, true, std::move(callBack), std::move(callBackStart),
         std::max(loopCount, 1));
}

void SkeletonAnimationController::AddAnimation(const std::string& animation, bool loop, int trackIndex,
                                               float timeScale, Callback callBack, Callback callBackStart) {
    // Leaves currentAnimationState alone, so the same-name guard goes on comparing with the last
    // name that went through Play. An inactive object is not turned away here as it is in the
    // SetAnimation family.
    Defer([=](SkeletonRenderer& r) {
        if (!r.HasAnimation(animation)) {
            Log::Warning(FormatText("{0} is null", animation));
            return;
        }
        TrackEntry* entry = r.state()->AddAnimation(trackIndex, animation, loop, 0.0f);
        if (!entry) return;
        entry->timeScale = timeScale;
        if (callBack) entry->onComplete = [callBack](TrackEntry&) { callBack(); };
        if (callBackStart) entry->onStart = [callBackStart](TrackEntry&) { callBackStart(); };
    });
}

// ---- skins and data

void SkeletonAnimationController::SetSkin(std::vector<std::string> nameSkins) {
    // The names are moved into the lambda, since the caller's list may be gone when it runs.
    Defer([skins = std::move(nameSkins)](SkeletonRenderer& r) { r.SetSkins(skins); });
}

void SkeletonAnimationController::ChangeSkeletonDataAsset(const std::string& dataAsset,
                                                          std::vector<std::string> nameSkins) {
    Defer([dataAsset, skins = std::move(nameSkins)](SkeletonRenderer& r) {
        r.SetSkeletonData(dataAsset, skins);
    });
}

void SkeletonAnimationController::ChangeSkeletonRenderer(SkeletonAnimation* renderer) {
    // Both references change together, otherwise sorting and visibility calls would still reach
    // the old renderer. After a null argument, Renderer() falls back on the component of this
    // object. Listeners already added keep their own reference and are still removed in OnDestroy.
    skeletonRenderer = Ref<SkeletonAnimation>(renderer);
    meshSkeleton = Ref<Renderer2D>(renderer);
}

bool SkeletonAnimationController::HasAnimation(const std::string& animation) const {
    SkeletonAnimation* r = Renderer();
    return r && r->HasAnimation(animation);
}

bool SkeletonAnimationController::IsSameSkeletonDataAsset(const std::string& dataAsset) const {
    SkeletonAnimation* r = Renderer();
    return r && r->IsSameSkeletonData(dataAsset);
}

float SkeletonAnimationController::GetTimeDurationOfAnimation(const std::string& animation) const {
    SkeletonAnimation* r = Renderer();
    if (!r) return 0.0f;
    // Told apart from a real length of 0 by the warning, as both return 0.
    if (!r->HasAnimation(animation)) {
        Log::Warning(FormatText("{0} is null", animation));
        return 0.0f;
    }
    return r->AnimationDuration(animation);
}

// ---- time

void SkeletonAnimationController::SetTimeScaleCurrentAnim(int trackIndex, float timeScale) {
    Defer([=](SkeletonRenderer& r) {
        // Looked up when the request runs, so it affects the entry playing at that moment and not
        // the one at the time of the call.
        if (TrackEntry* entry = r.state()->GetCurrent(trackIndex)) entry->timeScale = timeScale;
    });
}

float SkeletonAnimationController::TimeScaleMain() const {
    SkeletonAnimation* r = Renderer();
    return r ? r->timeScale : 0.0f;
}

void SkeletonAnimationController::SetTimeScaleMain(float value) {
    // Set directly, because this scale belongs to the renderer and not to an entry of the
    // animation state.
    if (SkeletonAnimation* r = Renderer()) r->timeScale = value;
}

float SkeletonAnimationController::TimeScaleCurrentAnim() const {
    SkeletonAnimation* r = Renderer();
    // valid() is checked before state() is used; an invalid renderer reads the same as an empty
    // track.
    TrackEntry* entry = r && r->valid() ? r->state()->GetCurrent(0) : nullptr;
    return entry ? entry->timeScale : 0.0f;
}

// ---- tracks

void SkeletonAnimationController::ClearTrack() {
    SkeletonAnimation* r = Renderer();
    if (!r) return;
    // Emptied before the validity check, so the next SetAnimation passes the same-name guard even
    // if the renderer has no state yet.
    currentAnimationState.clear();
    if (!r->valid()) return;
    r->state()->ClearTracks();
    // The pose is reset only after the tracks are gone, so that no old animation is applied over
    // it. The update by 0 shows the result without advancing time.
    r->skeleton()->SetToSetupPose();
    r->UpdateSkeleton(0.0f);
}

void SkeletonAnimationController::ClearTrack(int id) {
    SkeletonAnimation* r = Renderer();
    if (!r || !r->valid()) return;
    // Only this track is removed, but the pose reset covers the whole skeleton; the update by 0
    // follows at once. currentAnimationState is kept, unlike in ClearTrack().
    r->state()->ClearTrack(id);
    r->skeleton()->SetToSetupPose();
    r->UpdateSkeleton(0.0f);
}

void SkeletonAnimationController::ClearTrackAdd() {
    SkeletonAnimation* r = Renderer();
    if (!r || !r->valid()) return;
    // With three tracks this clears 2, then 1, each with its own pose reset and update; track 0
    // keeps its entry.
    for (int id = r->state()->TrackCount() - 1; id >= 1; --id) ClearTrack(id);
}

void SkeletonAnimationController::ResetAnimationState() {
    // Forgets the name without touching what plays. Use it to let SetAnimation start the recorded
    // name again, for instance after the skeleton data was swapped.
    currentAnimationState.clear();
}

void SkeletonAnimationController::SetAnimationStateEvent(EventHandler handler) {
    if (!handler) return;
    // The lambda writes to listeners_ when it runs, so it reaches the controller through a checked
    // Ref instead of a bare pointer.
    Ref<SkeletonAnimationController> self(this);
    Defer([self, handler](SkeletonRenderer& r) {
        AnimationStateListener listener;
        listener.onEvent = handler;
        int id = r.state()->AddListener(std::move(listener));
        // The id is stored with the state that issued it, because OnDestroy needs both to take the
        // handler off again. The cast gets back the type that Defer passed in.
        if (SkeletonAnimationController* c = self.Get())
            c->listeners_.push_back(
                {Ref<SkeletonAnimation>(dynamic_cast<SkeletonAnimation*>(&r)), r.state(), id});
    });
}

// ---- colour and scale

float SkeletonAnimationController::Opacity() const {
    SkeletonAnimation* r = Renderer();
    return r ? r->opacity() : 0.0f;
}

void SkeletonAnimationController::SetOpacity(float value) {
    if (SkeletonAnimation* r = Renderer()) r->SetOpacity(value);
}

void SkeletonAnimationController::SetFadeOpacity(float value, float speed, Callback callBack) {
    SkeletonAnimation* r = Renderer();
    // Without a renderer no fade starts, and callBack is not run.
    if (!r) return;
    StartRoutine(
        SkeletonRequestQueue::Fade(Ref<SkeletonRenderer>(r), value, speed, std::move(callBack), false));
}

void SkeletonAnimationController::SetColorSkeletonSlot(const std::vector<std::string>& nameSlots,
                                                       Color color) {
    SkeletonAnimation* r = Renderer();
    // Not deferred: a call made before the renderer is valid has no effect, whereas the method of
    // the same name on MixSkinManager waits.
    if (!r || !r->valid()) return;
    for (const std::string& slot : nameSlots) r->skeleton()->SetSlotColor(slot, color);
}

float SkeletonAnimationController::ScaleSkeleton() const {
    // The x scale stands for both axes, so after setting x to 2 and y to 1 this returns 2.
    return ScaleSkeletonX();
}

void SkeletonAnimationController::SetScaleSkeleton(float value) {
    SkeletonAnimation* r = Renderer();
    // Applied at once or not at all; a value set before the skeleton exists is not remembered.
    if (r && r->valid()) r->skeleton()->scale = {value, value};
}

float SkeletonAnimationController::ScaleSkeletonX() const {
    SkeletonAnimation* r = Renderer();
    // 1 is the neutral scale, returned while there is no skeleton to read.
    return r && r->valid() ? r->skeleton()->scale.x : 1.0f;
}

void SkeletonAnimationController::SetScaleSkeletonX(float value) {
    SkeletonAnimation* r = Renderer();
    if (r && r->valid()) r->skeleton()->scale.x = value;
}

float SkeletonAnimationController::ScaleSkeletonY() const {
    SkeletonAnimation* r = Renderer();
    return r && r->valid() ? r->skeleton()->scale.y : 1.0f;
}

void SkeletonAnimationController::SetScaleSkeletonY(float value) {
    SkeletonAnimation* r = Renderer();
    if (r && r->valid()) r->skeleton()->scale.y = value;
}

SkeletonAnimation::MaskInteraction SkeletonAnimationController::SpriteMaskInteraction() const {
    SkeletonAnimation* r = Renderer();
    // None is also the answer when there is no renderer, so it does not prove that one exists.
    return r ? r->maskInteraction : SkeletonAnimation::MaskInteraction::None;
}

void SkeletonAnimationController::SetSpriteMaskInteraction(SkeletonAnimation::MaskInteraction value) {
    if (SkeletonAnimation* r = Renderer()) r->maskInteraction = value;
}

// ---- the mesh renderer

void SkeletonAnimationController::SetOrderLayer(int value) {
    // Goes through Mesh() and not Renderer(), so a mesh renderer set separately in meshSkeleton is
    // the one that gets sorted.
    if (Renderer2D* mesh = Mesh()) mesh->orderInLayer = value;
}

void SkeletonAnimationController::SetSortingLayer(const std::string& value) {
    if (Renderer2D* mesh = Mesh()) mesh->sortingLayer = value;
}

void SkeletonAnimationController::ActiveMeshSkeleton(bool value) {
    // Only drawing is switched. The object stays active, so OnDisable does not run and waiting
    // requests are kept.
    if (Renderer2D* mesh = Mesh()) mesh->visible = value;
}
