#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenValue.h"

namespace Ombrix::Engine {

// What a tween does when one loop ends and another begins.
enum class LoopType : uint8_t {
    Restart,      // jump back to the start
    Yoyo,         // play backwards, then forwards again (two loops make one round trip)
    Incremental,  // carry on from the end, adding the change again
};

// The clock a tween runs on.
enum class UpdateMode : uint8_t {
    Scaled,    // game time: stops with Time::timeScale = 0
    Unscaled,  // real time: popups that move while the game is paused
    Fixed,     // advanced in each physics step by the fixed step
};

using TweenCallback = InlineFunction<void()>;
using EaseFunction = InlineFunction<float(float)>;

namespace detail {
struct TweenRecord;
}

// A handle to a running tween or sequence. Copy it freely: once the tween is killed or has completed (and
// been recycled), every call on the handle does nothing and the queries read false / zero. Options chain:
//   Tweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.5f).SetUnscaled().OnComplete(fn);
// A tween that has been added to a sequence is driven by it: its play controls are then ignored.
class Tween {
public:
    Tween() = default;

    // Options (set them before the tween starts; after that some only take effect on a restart).
    Tween& SetDelay(float seconds);
    // `loops` plays in all; -1 plays for ever. 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot);
    // A curve of our own: progress 0..1 in, eased progress out (the end is reached at 1 regardless).
    Tween& SetEase(EaseFunction curve);
    Tween& SetUpdate(UpdateMode mode);
    Tween& SetUnscaled(bool unscaled = true);
    // The end value given at creation is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The duration given at creation is a speed in units (or degrees) per second.
    Tween& SetSpeedBased(bool speedBased = true);
    // Killed when complete (the default). Without it a completed tween stays, to be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(int id);
    // Kill(target) finds it by this; a tween whose target is destroyed stops without any callback.
    Tween& SetTarget(Object* target);
    // Plays from the end value given at creation to the value the property has now (jumps there at once).
    Tween& From();
    // Plays from `start` to the end value (jumps to `start` at once).
    template <class T>
    Tween& From(T start) {
        static_assert(TweenValue<T>::kDims > 0, "tweens animate float, Vector2, Vector3 or Color");
        float v[4] = {};
        TweenValue<T>::Write(start, v);
        return FromValue(v, TweenValue<T>::kDims);
    }

    Tween& OnStart(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    // After each loop (also the last).
    Tween& OnStepComplete(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    // When killed for any reason but a destroyed target (also after completing with auto-kill).
    Tween& OnKill(TweenCallback callback);

    // Control.
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing again; the delay is replayed unless told otherwise.
    void Restart(bool includeDelay = true);
    // Back to the start values and paused.
    void Rewind();
    // Jumps to `seconds` after the delay (loops included), firing what lies on the way.
    void Goto(float seconds, bool andPlay = false);
    // Jumps to the end and fires OnComplete (for endless loops: the end of the current loop).
    void Complete();
    void Kill(bool complete = false);

    // Queries.
    // Alive: not killed (a completed tween without auto-kill stays alive).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsInSequence() const;
    // Seconds played, the delay excluded, loops included unless asked otherwise.
    float Elapsed(bool includeLoops = true) const;
    // Duration of one loop, or of all of them (infinite for endless loops).
    float Duration(bool includeLoops = false) const;
    float Delay() const;
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    friend class Tweens;
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    detail::TweenRecord* Record() const;
    // Null (with a warning) when the tween is inside a sequence.
    detail::TweenRecord* ControllableRecord(const char* what) const;
    Tween& FromValue(const float* v, int dims);

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Ombrix::Engine
