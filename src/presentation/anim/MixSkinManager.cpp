/*
 * Applies animation, skin, scale and colour changes to whichever skeleton renderer the caller
 * passes in. Most setters pack their arguments into a lambda and hand it to Request, which checks
 * the renderer and queues the lambda in requests_ until it can run on that renderer. Masks,
 * sorting, ChangeSkinSkeleton and the queries skip the queue and act at once, so a query can still
 * show the values from before a waiting request. Fades run as routines of their own beside the
 * queue, and StopCoroutine ends both.
 */
#include "presentation/anim/MixSkinManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

using namespace Ombrix::Engine;

namespace {
// Reports a name the skeleton lacks and tells the caller to give up; Play, AddAnimation and the
// duration query share it so that they log alike.
bool Missing(const SkeletonRenderer& r, const std::string& animation) {
    if (r.HasAnimation(animation)) return false;
    Log::Warning(FormatText("{0} is null", animation));
    return true;
}
}  // namespace

// A null pointer casts to null and so counts as not UI. SetSkeletonDataAsset and ClearAllTrack
// depend on this, since they ask before Request has checked the pointer.
bool MixSkinManager::IsUi(const Renderer* ske) {
    return dynamic_cast<const SkeletonGraphic*>(ske) != nullptr;
}

// Needs a non-null renderer, so callers check that first. A renderer without a scene object counts
// as inactive.
bool MixSkinManager::Active(const Renderer* ske) {
    return ske->sceneObject() && ske->sceneObject()->activeInHierarchy();
}

void MixSkinManager::Request(Renderer* ske, SkeletonRequestQueue::Apply apply, bool onlyWhenActive) {
    if (!ske) {
        Log::Error("Skeleton is null");
        return;
    }
    // Tested once, when the request is made, and not again when it runs. UI renderers pass
    // whatever their state.
    if (onlyWhenActive && !IsUi(ske) && !Active(ske)) return;
    requests_.Defer(*this, ske, std::move(apply));
}

// Empties the queue so that requests made before the manager was disabled are not applied after it
// is enabled again.
void MixSkinManager::OnDisable() {
    requests_.Clear();
}

void MixSkinManager::StopCoroutine() {
    // Stops the fades started by SetFadeOpacity too, as they are routines of the manager but not
    // entries of requests_. The queue is then emptied of the requests that were still waiting.
    StopAllRoutines();
    requests_.Clear();
}

// ---- skins and data

void MixSkinManager::SetSkinSkeleton(Renderer* ske, std::vector<std::string> nameSkins) {
    // The names move into the lambda because it may run after this call has returned.
    Request(
        ske, [skins = std::move(nameSkins)](SkeletonRenderer& r) { r.SetSkins(skins); }, true);
}

void MixSkinManager::ChangeSkinSkeleton(Renderer* ske, const std::vector<std::string>& nameSkins) {
    if (!ske) {
        Log::Error("Skeleton is null");
        return;
    }
    // Goes straight to the renderer: no waiting, and no check that its object is active.
    ske->SetSkins(nameSkins);
}

void MixSkinManager::SetSkeletonDataAsset(Renderer* ske, const std::string& asset,
                                          std::vector<std::string> nameSkins) {
    // The kind of renderer is settled here and captured, so the lambda can decide on the second
    // skin request without casting again.
    bool ui = IsUi(ske);
    // The lambda may run later, so it holds a Ref and checks it before use instead of keeping a
    // bare `this`.
    Ref<MixSkinManager> self(this);
    Request(ske, [self, ui, asset, skins = std::move(nameSkins)](SkeletonRenderer& r) {
        // Stops when the swap fails. A world renderer is finished after a successful swap, because
        // the skins went in with the data.
        if (!r.SetSkeletonData(asset, skins) || !ui) return;
        // A UI renderer asks for its skin again.
        if (MixSkinManager* m = self.Get()) m->SetSkinSkeleton(&r, skins);
    });
}

// ---- animations

void MixSkinManager::Play(Renderer* ske, const std::string& animation, bool loop, float timeScale,
                          float mixDuration, Callback callBack, Callback callBackStart, int completeFrom) {
    // Captures by value, since the arguments must outlive this call. The body uses no member, so
    // the manager itself is not captured.
    Request(ske, [=](SkeletonRenderer& r) {
        if (Missing(r, animation)) return;
        TrackEntry* entry = r.state()->SetAnimation(0, animation, loop);
        if (!entry) return;
        entry->timeScale = timeScale;
        // A negative value keeps the mix duration the entry already has, while 0 is a real setting
        // that switches without a blend.
        if (mixDuration >= 0.0f) entry->mixDuration = mixDuration;
        if (callBack)
            entry->onComplete = [callBack, completeFrom](TrackEntry& e) {
                // With completeFrom 3 the first two completions pass unheard, and the callback
                // runs at the third and at each later one.
                if (e.completedLoops() >= completeFrom) callBack();
            };
        if (callBackStart) entry->onStart = [callBackStart](TrackEntry&) { callBackStart(); };
    });
}

void MixSkinManager::SetAnimation(Renderer* ske, const std::string& animation, bool loop, float timeScale,
                                  Callback callBack, Callback callBackStart) {
    // The -1 leaves the mix duration alone, and the 1 lets the callback run from the first
    // completion on.
    Play(ske, animation, loop, timeScale, -1.0f, std::move(callBack), std::move(callBackStart), 1);
}

void MixSkinManager::SetAnimationWithMixDuration(Renderer* ske, const std::string& animation, bool loop,
                                                 float timeScale, float mixDuration, Callback callBack,
                                                 Callback callBackStart) {
    // Clamped because Play reads a negative duration as "leave unchanged"; a caller passing -0.5
    // gets 0, an immediate switch.
    Play(ske, animation, loop, timeScale, std::max(mixDuration, 0.0f), std::move(callBack),
         std::move(callBackStart), 1);
}

void MixSkinManager::SetAnimationLoopCount(Renderer* ske, const std::string& animation, int loopCount,
                                           float timeScale, Callback callBack, Callback callBackStart) {
    // The count only decides when callBack begins to run; the animation goes on looping
    // afterwards. A count of 0 or less is treated as 1.
    Play(ske, animation, true, timeScale, -1.0f, std::move(callBack), std::move(callBackStart),
         std::max(loopCount, 1));
}

void MixSkinManager::AddAnimation(Renderer* ske, const std::string& animation, bool loop, int trackIndex,
                                  float timeScale, Callback callBack, Callback callBackStart) {
    // Does not go through Play: the entry joins the given track instead of replacing track 0,
    // keeps its own mix duration, and reports every completion.
    Request(ske, [=](SkeletonRenderer& r) {
        if (Missing(r, animation)) return;
        TrackEntry* entry = r.state()->AddAnimation(trackIndex, animation, loop, 0.0f);
        if (!entry) return;
        entry->timeScale = timeScale;
        if (callBack) entry->onComplete = [callBack](TrackEntry&) { callBack(); };
        if (callBackStart) entry->onStart = [callBackStart](TrackEntry&) { callBackStart(); };
    });
}

// ---- settings that wait for the state

void MixSkinManager::SetTimeScaleMain(Renderer* ske, float timeScale) {
    Request(ske, [timeScale](SkeletonRenderer& r) { r.timeScale = timeScale; });
}

void MixSkinManager::SetTimeScaleCurrentAnim(Renderer* ske, int trackIndex, float timeScale) {
    Request(ske, [trackIndex, timeScale](SkeletonRenderer& r) {
        // The entry is looked up when the request runs, so the scale goes to whatever the track
        // plays then; an empty track is left alone.
        if (TrackEntry* entry = r.state()->GetCurrent(trackIndex)) entry->timeScale = timeScale;
    });
}

void MixSkinManager::SetOpacity(Renderer* ske, float opacity) {
    Request(ske, [opacity](SkeletonRenderer& r) { r.SetOpacity(opacity); });
}

void MixSkinManager::SetScaleSkeleton(Renderer* ske, float scale) {
    // The skeleton is touched only inside the lambda, because it may not exist yet when the caller
    // asks.
    Request(ske, [scale](SkeletonRenderer& r) { r.skeleton()->scale = {scale, scale}; });
}

void MixSkinManager::SetScaleSkeletonX(Renderer* ske, float scale) {
    Request(ske, [scale](SkeletonRenderer& r) { r.skeleton()->scale.x = scale; });
}

void MixSkinManager::SetScaleSkeletonY(Renderer* ske, float scale) {
    Request(ske, [scale](SkeletonRenderer& r) { r.skeleton()->scale.y = scale; });
}

void MixSkinManager::SetColorSkeletonSlot(Renderer* ske, std::vector<std::string> nameSlots, Color color) {
    Request(ske, [slots = std::move(nameSlots), color](SkeletonRenderer& r) {
        for (const std::string& slot : slots) r.skeleton()->SetSlotColor(slot, color);
    });
}

void MixSkinManager::SetAnimationStateEvent(Renderer* ske, EventHandler handler) {
    // An empty handler is refused here, since calling an empty std::function throws.
    if (!handler) return;
    Request(ske, [handler](SkeletonRenderer& r) {
        AnimationStateListener listener;
        listener.onEvent = handler;
        // Added to the state and not to a single entry, so the handler is not tied to one Play or
        // AddAnimation call.
        r.state()->AddListener(std::move(listener));
    });
}

// ---- masks and sorting

void MixSkinManager::SetMaskInteraction(SkeletonAnimation* ske, SkeletonAnimation::MaskInteraction value) {
    if (ske) ske->maskInteraction = value;
}

void MixSkinManager::SetMaskable(SkeletonGraphic* ske, bool value) {
    if (ske) ske->maskable = value;
}

SkeletonAnimation::MaskInteraction MixSkinManager::GetMaskInteraction(const SkeletonAnimation* ske) const {
    return ske ? ske->maskInteraction : SkeletonAnimation::MaskInteraction::None;
}

bool MixSkinManager::GetMaskable(const SkeletonGraphic* ske) const {
    return ske && ske->maskable;
}

// Takes effect at once. A null renderer is passed over silently here, whereas Request logs it as
// an error.
void MixSkinManager::SetOrderLayer(Renderer* ske, int value) {
    if (!ske) return;
    if (IsUi(ske)) {
        Log::Warning(FormatText("MixSkinManager: {0} has no mesh renderer to sort", ske->name()));
        return;
    }
    ske->orderInLayer = value;
}

void MixSkinManager::SetSortingLayer(Renderer* ske, const std::string& value) {
    if (!ske) return;
    if (IsUi(ske)) {
        Log::Warning(FormatText("MixSkinManager: {0} has no mesh renderer to sort", ske->name()));
        return;
    }
    ske->sortingLayer = value;
}

// ---- tracks

void MixSkinManager::ClearAllTrack(Renderer* ske) {
    bool ui = IsUi(ske);
    Request(
        ske,
        [ui](SkeletonRenderer& r) {
            // The tracks go first, so that the old animations cannot pose the skeleton again after
            // the reset. The update by 0 then brings the renderer in line without moving time on.
            // A UI renderer stops after the first step and skips the pose reset.
            r.state()->ClearTracks();
            if (ui) return;
            r.skeleton()->SetToSetupPose();
            r.UpdateSkeleton(0.0f);
        },
        true);
}

void MixSkinManager::ClearTrack(Renderer* ske, int id) {
    Request(ske, [id](SkeletonRenderer& r) { r.state()->ClearTrack(id); });
}

void MixSkinManager::ClearTrackAdd(Renderer* ske) {
    Request(ske, [](SkeletonRenderer& r) {
        // Track 0 is spared: with four tracks this clears 3, 2 and 1, and with one or none the
        // loop does not run.
        for (int id = r.state()->TrackCount() - 1; id >= 1; --id) r.state()->ClearTrack(id);
    });
}

// ---- queries

bool MixSkinManager::HasAnimation(const Renderer* ske, const std::string& animation) const {
    return ske && ske->HasAnimation(animation);
}

bool MixSkinManager::IsCurrentAnimation(const Renderer* ske, const std::string& animation) const {
    return ske && ske->IsCurrentAnimation(animation);
}

float MixSkinManager::GetTimeDurationOfAnimation(const Renderer* ske, const std::string& animation) const {
    if (!ske) return 0.0f;
    // The null check has to come first because Missing takes a reference.
    if (Missing(*ske, animation)) return 0.0f;
    return ske->AnimationDuration(animation);
}

float MixSkinManager::GetDurationOfAnimation(const Renderer* ske, const std::string& animation) const {
    return GetTimeDurationOfAnimation(ske, animation);
}

bool MixSkinManager::IsSameSkeletonDataAsset(const Renderer* ske, const std::string& asset) const {
    return ske && ske->IsSameSkeletonData(asset);
}

float MixSkinManager::GetScaleSkeleton(const Renderer* ske) const {
    return GetScaleSkeletonX(ske);
}

float MixSkinManager::GetScaleSkeletonX(const Renderer* ske) const {
    // The skeleton may be read only once the renderer is valid; until then the neutral scale 1 is
    // reported.
    return ske && ske->valid() ? ske->skeleton()->scale.x : 1.0f;
}

float MixSkinManager::GetScaleSkeletonY(const Renderer* ske) const {
    return ske && ske->valid() ? ske->skeleton()->scale.y : 1.0f;
}

// ---- fading

void MixSkinManager::SetFadeOpacity(Renderer* ske, float value, float speed, Callback callBack) {
    // Unlike Request, this asks for an active object on UI renderers too. When it returns here,
    // callBack is never run.
    if (!ske || !Active(ske)) return;
    StartRoutine(
        SkeletonRequestQueue::Fade(Ref<SkeletonRenderer>(ske), value, speed, std::move(callBack), true));
}
