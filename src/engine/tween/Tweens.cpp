/*
 * Turns each request for a tween into a filled-in record owned by the manager and hands back a
 * handle to it. Transform shortcuts go through OnTransform and getter/setter tweens through
 * MakeCustom, both on top of NewRecord. Shakes, punches and paths first make an ordinary tween
 * with a zero end value, then find its record through the handle, switch the motion and fill the
 * points. No function here reads the property's current value; that waits until the tween starts.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShake.h"

namespace Ombrix::Engine {

using detail::TweenChannel;
using detail::TweenMotion;
using detail::TweenRecord;

TweenRecord& Tweens::NewRecord(Object* target, TweenChannel channel, int dims, float duration) {
    TweenRecord& r = TweenManager::Get().Create(false);
    // Tells a tween made without a target from one whose target has since gone:
    // TweenPlayer::TargetLost needs both this flag and an empty ref.
    r.hasTarget = target != nullptr;
    r.target = Ref<Object>(target);
    r.targetKey = target;
    r.channel = channel;
    r.dims = uint8_t(dims);
    r.duration = std::max(duration, 0.0f);
    return r;
}

Tween Tweens::OnTransform(Transform* transform, TweenChannel channel, Vector3 end, int dims, float duration) {
    // It still runs (its callbacks fire on time), it just moves nothing.
    if (!transform) Log::Warning("Tweens: a transform tween was made without a transform");
    // A null transform leaves hasTarget false, so the player does not take the tween for one whose
    // target was lost.
    TweenRecord& r = NewRecord(transform, channel, dims, duration);
    r.end[0] = end.x;
    r.end[1] = end.y;
    r.end[2] = end.z;
    return TweenManager::Get().HandleOf(r);
}

Tween Tweens::OnTransform(Transform* transform, TweenChannel channel, float end, float duration) {
    return OnTransform(transform, channel, {end, 0.0f, 0.0f}, 1, duration);
}

// The result of Resolve is dereferenced without a check, so the handle must name a live record.
// The callers here pass a handle they have only just received.
TweenRecord& Tweens::RecordOf(const Tween& tween) {
    return *TweenManager::Get().Resolve(tween.slot_, tween.generation_);
}

// dims must be at most 4, the size of the record's end array; To passes kDims, which is 1 to 4.
// The end values are copied because To hands in a local array.
Tween Tweens::MakeCustom(Object* target, int dims, detail::FloatGetter getter, detail::FloatSetter setter,
                         const float* end, float duration) {
    TweenRecord& r = NewRecord(target, TweenChannel::Custom, dims, duration);
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    for (int i = 0; i < dims; ++i) r.end[i] = end[i];
    return TweenManager::Get().HandleOf(r);
}

Tween Tweens::Move(Transform* transform, Vector3 end, float duration) {
    return OnTransform(transform, TweenChannel::Position, end, 3, duration);
}
Tween Tweens::LocalMove(Transform* transform, Vector3 end, float duration) {
    return OnTransform(transform, TweenChannel::LocalPosition, end, 3, duration);
}
Tween Tweens::MoveX(Transform* transform, float x, float duration) {
    return OnTransform(transform, TweenChannel::PositionX, x, duration);
}
Tween Tweens::MoveY(Transform* transform, float y, float duration) {
    return OnTransform(transform, TweenChannel::PositionY, y, duration);
}
Tween Tweens::LocalMoveX(Transform* transform, float x, float duration) {
    return OnTransform(transform, TweenChannel::LocalPositionX, x, duration);
}
Tween Tweens::LocalMoveY(Transform* transform, float y, float duration) {
    return OnTransform(transform, TweenChannel::LocalPositionY, y, duration);
}
Tween Tweens::Scale(Transform* transform, float end, float duration) {
    return OnTransform(transform, TweenChannel::LocalScale, {end, end, end}, 3, duration);
}
Tween Tweens::Scale(Transform* transform, Vector3 end, float duration) {
    return OnTransform(transform, TweenChannel::LocalScale, end, 3, duration);
}
Tween Tweens::Rotate(Transform* transform, float degrees, float duration) {
    return OnTransform(transform, TweenChannel::Rotation, degrees, duration);
}
Tween Tweens::LocalRotate(Transform* transform, float degrees, float duration) {
    return OnTransform(transform, TweenChannel::LocalRotation, degrees, duration);
}

// Replaces the record's points with ready-made offsets from the start value, so the zero end value
// is not where the motion heads. The directions are drawn now, not when the tween starts.
void Tweens::MakeShake(Tween& tween, Vector3 strength, float duration, int vibrato, float randomness,
                       bool fadeOut) {
    TweenRecord& r = RecordOf(tween);
    r.motion = TweenMotion::Offsets;
    TweenShake::BuildShake(r.points, duration, strength, vibrato, randomness, fadeOut);
}

void Tweens::MakePunch(Tween& tween, Vector3 punch, int vibrato, float elasticity) {
    TweenRecord& r = RecordOf(tween);
    r.motion = TweenMotion::Offsets;
    TweenShake::BuildPunch(r.points, punch, vibrato, elasticity);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    Tween t = OnTransform(transform, TweenChannel::Position, Vector3{}, 3, duration);
    MakeShake(t, strength, duration, vibrato, randomness, fadeOut);
    return t;
}
Tween Tweens::ShakeLocalPosition(Transform* transform, float duration, Vector3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    Tween t = OnTransform(transform, TweenChannel::LocalPosition, Vector3{}, 3, duration);
    MakeShake(t, strength, duration, vibrato, randomness, fadeOut);
    return t;
}
Tween Tweens::ShakeRotation(Transform* transform, float duration, float degrees, int vibrato,
                            float randomness, bool fadeOut) {
    Tween t = OnTransform(transform, TweenChannel::LocalRotation, 0.0f, duration);
    // The degrees go in x, the only float a one-dimensional channel uses. With y and z zero,
    // BuildShake sees a single axis and swings along it: 10 degrees with randomness 0 starts at
    // +10, and the next swing is negative, smaller when fading.
    MakeShake(t, {degrees, 0.0f, 0.0f}, duration, vibrato, randomness, fadeOut);
    return t;
}
Tween Tweens::ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato,
                         float randomness, bool fadeOut) {
    Tween t = OnTransform(transform, TweenChannel::LocalScale, Vector3{}, 3, duration);
    MakeShake(t, strength, duration, vibrato, randomness, fadeOut);
    return t;
}

Tween Tweens::PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
    Tween t = OnTransform(transform, TweenChannel::LocalPosition, Vector3{}, 3, duration);
    MakePunch(t, punch, vibrato, elasticity);
    return t;
}
Tween Tweens::PunchRotation(Transform* transform, float degrees, float duration, int vibrato,
                            float elasticity) {
    Tween t = OnTransform(transform, TweenChannel::LocalRotation, 0.0f, duration);
    // In x for the same reason as in ShakeRotation. 10 degrees with vibrato 2 and elasticity 1
    // gives the offsets 10, -5, 0.
    MakePunch(t, {degrees, 0.0f, 0.0f}, vibrato, elasticity);
    return t;
}
Tween Tweens::PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Tween t = OnTransform(transform, TweenChannel::LocalScale, Vector3{}, 3, duration);
    MakePunch(t, punch, vibrato, elasticity);
    return t;
}

Tween Tweens::Path(Transform* transform, std::span<const Vector3> points, float duration, int resolution) {
    Tween t = OnTransform(transform, TweenChannel::Position, Vector3{}, 3, duration);
    TweenRecord& r = RecordOf(t);
    r.motion = TweenMotion::Path;
    // Copied, since a span does not own its points and the tween outlives this call. The start
    // position is put in front of them at start-up, not here.
    r.points.assign(points.begin(), points.end());
    r.resolution = std::max(resolution, 1);
    return t;
}

Tween Tweens::LocalPath(Transform* transform, std::span<const Vector3> points, float duration,
                        int resolution) {
    Tween t = Path(transform, points, duration, resolution);
    // Path made the record for Position. Switching the channel afterwards works because the start
    // has not been read yet, so the start and the points are both taken as local positions.
    RecordOf(t).channel = TweenChannel::LocalPosition;
    return t;
}

// Create gets true for a sequence where NewRecord passes false; no target, channel or duration is
// set here.
Sequence Tweens::NewSequence() {
    return TweenManager::Get().SequenceHandleOf(TweenManager::Get().Create(true));
}

int Tweens::Kill(const Object* target, bool complete) {
    return TweenManager::Get().Kill(target, complete);
}

bool Tweens::IsTweening(const Object* target) {
    return TweenManager::Get().IsTweening(target);
}

}  // namespace Ombrix::Engine
