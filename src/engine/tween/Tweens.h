#pragma once

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenValue.h"

namespace Ombrix::Engine {

class Transform;

// Making tweens. Every tween starts playing at once (from the next tween step) on scaled time with the
// manager's default ease (OutQuad) and is killed when complete; chain options on the returned handle.
// The start value is read when the tween starts (after its delay), so a tween appended to a sequence starts
// from wherever the one before it left the property.
//
//   Tweens::Scale(t, 1.0f, 0.3f).From(0.0f).SetEase(Ease::OutBack).SetUnscaled();
//   Tweens::To(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.25f);
//
// The generic To takes a getter, a setter, the end value (float, Vector2, Vector3 or Color) and a duration;
// with a target the tween stops silently once the target is destroyed, before calling the setter again.
class Tweens {
public:
    template <class T, class Getter, class Setter>
    static Tween To(Object* target, Getter getter, Setter setter, T end, float duration) {
        static_assert(TweenValue<T>::kDims > 0, "tweens animate float, Vector2, Vector3 or Color");
        float e[4] = {};
        TweenValue<T>::Write(end, e);
        return MakeCustom(
            target, TweenValue<T>::kDims,
            detail::FloatGetter([g = std::move(getter)](float* out) { TweenValue<T>::Write(T(g()), out); }),
            detail::FloatSetter([s = std::move(setter)](const float* in) { s(TweenValue<T>::Read(in)); }), e,
            duration);
    }
    template <class T, class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, T end, float duration) {
        return To<T>(nullptr, std::move(getter), std::move(setter), end, duration);
    }

    // Transform shortcuts (the transform is the target). Rotations are degrees about z, not wrapped:
    // 0 -> 720 turns twice.
    static Tween Move(Transform* transform, Vector3 end, float duration);
    static Tween LocalMove(Transform* transform, Vector3 end, float duration);
    static Tween MoveX(Transform* transform, float x, float duration);
    static Tween MoveY(Transform* transform, float y, float duration);
    static Tween LocalMoveX(Transform* transform, float x, float duration);
    static Tween LocalMoveY(Transform* transform, float y, float duration);
    static Tween Scale(Transform* transform, float end, float duration);
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    static Tween Rotate(Transform* transform, float degrees, float duration);
    static Tween LocalRotate(Transform* transform, float degrees, float duration);

    // Shakes around the value at start-up and comes back exactly to it. `vibrato`: shakes per second;
    // `randomness`: 0..180 degrees of freedom in each new direction; `fadeOut`: the strength dies away.
    // Shakes draw on Random when made, so a seeded run shakes the same way each time.
    static Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeLocalPosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* transform, float duration, float degrees, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    // Out to value + punch, back past the value by `elasticity` (0..1) of it, `vibrato` times, fading out.
    static Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchRotation(Transform* transform, float degrees, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // Shake and punch of any Vector2 / Vector3 property (a UI anchored position), like To.
    template <class T, class Getter, class Setter>
    static Tween Shake(Object* target, Getter getter, Setter setter, float duration, T strength,
                       int vibrato = 10, float randomness = 90.0f, bool fadeOut = true) {
        Tween t = To<T>(target, std::move(getter), std::move(setter), T{}, duration);
        MakeShake(t, ToVector3(strength), duration, vibrato, randomness, fadeOut);
        return t;
    }
    template <class T, class Getter, class Setter>
    static Tween Punch(Object* target, Getter getter, Setter setter, T punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f) {
        Tween t = To<T>(target, std::move(getter), std::move(setter), T{}, duration);
        MakePunch(t, ToVector3(punch), vibrato, elasticity);
        return t;
    }

    // Along a Catmull-Rom curve from the position at start-up through `points` (a first point on the start
    // position is taken as the start), at constant speed; `resolution` samples per segment measure it.
    // Ends exactly on the last point. With SetRelative the points are offsets from the start.
    static Tween Path(Transform* transform, std::span<const Vector3> points, float duration,
                      int resolution = 10);
    static Tween LocalPath(Transform* transform, std::span<const Vector3> points, float duration,
                           int resolution = 10);
    static Tween Path(Transform* transform, std::initializer_list<Vector3> points, float duration,
                      int resolution = 10) {
        return Path(transform, std::span<const Vector3>(points.begin(), points.size()), duration, resolution);
    }

    static Sequence NewSequence();

    // Kills the tweens whose target is `target`; with `complete` they first jump to their end and fire
    // OnComplete. Returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);

private:
    static detail::TweenRecord& NewRecord(Object* target, detail::TweenChannel channel, int dims,
                                          float duration);
    static Tween OnTransform(Transform* transform, detail::TweenChannel channel, Vector3 end, int dims,
                             float duration);
    static Tween OnTransform(Transform* transform, detail::TweenChannel channel, float end, float duration);
    static detail::TweenRecord& RecordOf(const Tween& tween);
    static Tween MakeCustom(Object* target, int dims, detail::FloatGetter getter, detail::FloatSetter setter,
                            const float* end, float duration);
    static void MakeShake(Tween& tween, Vector3 strength, float duration, int vibrato, float randomness,
                          bool fadeOut);
    static void MakePunch(Tween& tween, Vector3 punch, int vibrato, float elasticity);
    static Vector3 ToVector3(float v) { return {v, 0.0f, 0.0f}; }
    static Vector3 ToVector3(Vector2 v) { return v; }
    static Vector3 ToVector3(Vector3 v) { return v; }
};

}  // namespace Ombrix::Engine
