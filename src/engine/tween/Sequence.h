#pragma once

#include "engine/tween/Tween.h"

namespace Ombrix::Engine {

// A timeline of tweens and callbacks that plays as one tween. A tween added to a sequence belongs to it: it
// no longer runs on its own, it dies with the sequence, and Kill(target) no longer reaches it (give the
// sequence a target instead). Build the whole sequence before it starts (the frame after its creation);
// later additions are refused. Sequences default to linear easing; an ease set on the sequence bends its
// whole timeline. Incremental loops play as Restart loops.
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(t, 1.2f, 0.25f)).Append(Tweens::Scale(t, 1.0f, 0.15f)).SetUnscaled();
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start time of the tween added last (by Append, Join, Insert or Prepend).
    Sequence& Join(Tween tween);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, Tween tween);
    // At the start, moving everything else later by the tween's length.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);

    // The options of Tween, returning the sequence so that building can go on.
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot) {
        return Self(Tween::SetEase(ease, overshoot));
    }
    Sequence& SetEase(EaseFunction curve) { return Self(Tween::SetEase(std::move(curve))); }
    Sequence& SetUpdate(UpdateMode mode) { return Self(Tween::SetUpdate(mode)); }
    Sequence& SetUnscaled(bool unscaled = true) { return Self(Tween::SetUnscaled(unscaled)); }
    Sequence& SetAutoKill(bool autoKill) { return Self(Tween::SetAutoKill(autoKill)); }
    Sequence& SetId(int id) { return Self(Tween::SetId(id)); }
    Sequence& SetTarget(Object* target) { return Self(Tween::SetTarget(target)); }
    Sequence& OnStart(TweenCallback callback) { return Self(Tween::OnStart(std::move(callback))); }
    Sequence& OnUpdate(TweenCallback callback) { return Self(Tween::OnUpdate(std::move(callback))); }
    Sequence& OnStepComplete(TweenCallback callback) {
        return Self(Tween::OnStepComplete(std::move(callback)));
    }
    Sequence& OnComplete(TweenCallback callback) { return Self(Tween::OnComplete(std::move(callback))); }
    Sequence& OnKill(TweenCallback callback) { return Self(Tween::OnKill(std::move(callback))); }

private:
    friend class TweenManager;
    friend class Tweens;
    Sequence(uint32_t slot, uint32_t generation) : Tween(slot, generation) {}
    Sequence& Self(Tween&) { return *this; }
    // The sequence's record when it can still be built; warns otherwise.
    detail::TweenRecord* Building(const char* what) const;
    // The tween's record when it can join a sequence; warns otherwise.
    detail::TweenRecord* Joinable(const Tween& tween, const char* what) const;
    void Place(detail::TweenRecord& sequence, float time, const Tween& tween, bool atFront);
};

}  // namespace Ombrix::Engine
