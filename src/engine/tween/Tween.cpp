/*
 * Options, play controls and queries act on a pooled record through a handle that holds just a
 * slot and a generation. The handle is resolved afresh on use, so a stale one finds null and the
 * call changes nothing. Options write straight into the record, while controls that move it in
 * time hand over to TweenPlayer or TweenManager. Calls that change timing or play state are
 * refused for a tween inside a sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPlayer.h"

namespace Ombrix::Engine {

using detail::kNoSlot;
using detail::TweenMotion;
using detail::TweenRecord;

TweenRecord* Tween::Record() const {
    return TweenManager::Get().Resolve(slot_, generation_);
}

TweenRecord* Tween::ControllableRecord(const char* what) const {
    TweenRecord* r = Record();
    if (r && r->parent != kNoSlot) {
        Log::Warning(
            FormatText("Tween: {0} ignored on a tween inside a sequence (control the sequence)", what));
        return nullptr;
    }
    return r;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = ControllableRecord("SetDelay")) r->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = ControllableRecord("SetLoops")) {
        // One value, -1, stands for endless, and a finite count is at least 1: -5 becomes -1, 0
        // becomes 1 and 3 stays 3.
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        r->overshoot = overshoot;
        // Eased prefers a custom curve to the enum, so an old curve left here would hide the ease
        // just chosen.
        r->customEase.Reset();
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    if (TweenRecord* r = Record()) r->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
    if (TweenRecord* r = ControllableRecord("SetUpdate")) r->mode = mode;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    return SetUpdate(unscaled ? UpdateMode::Unscaled : UpdateMode::Scaled);
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* r = Record()) r->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenRecord* r = ControllableRecord("SetSpeedBased")) {
        if (r->isSequence) {
            Log::Warning("Tween: a sequence cannot be speed-based");
        } else {
            r->speedBased = speedBased;
        }
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = Record()) r->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(int id) {
    if (TweenRecord* r = Record()) r->id = id;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenRecord* r = Record()) {
        r->hasTarget = target != nullptr;
        r->target = Ref<Object>(target);
        r->targetKey = target;
    }
    return *this;
}

// Swaps the ends and shows the new start at once. With the property at 2 and an end of 5 it plays
// from 5 to 2; if relative, from 7 to 2. The relative flag is read here, so SetRelative must come
// earlier in the chain.
Tween& Tween::From() {
    TweenRecord* r = Record();
    if (!r || TweenPlayer::TargetLost(*r)) return *this;
    if (r->isSequence || r->started || r->motion != TweenMotion::Lerp) {
        Log::Warning("Tween: From needs a value tween that has not started");
        return *this;
    }
    float now[4] = {};
    TweenPlayer::Read(*r, now);
    for (int i = 0; i < r->dims; ++i) {
        r->start[i] = r->relative ? now[i] + r->end[i] : r->end[i];
        r->end[i] = now[i];
    }
    // Startup would otherwise add the start to a relative end again, giving 2 + 7 = 9 in the case
    // above.
    r->isFrom = true;
    r->startCaptured = true;
    TweenPlayer::Write(*r, r->start);
    return *this;
}

// Unlike From(), this leaves the end alone, so a relative end still counts from the given start:
// from 3 with an end of 5 plays to 8.
Tween& Tween::FromValue(const float* v, int dims) {
    TweenRecord* r = Record();
    if (!r || TweenPlayer::TargetLost(*r)) return *this;
    if (r->isSequence || r->started || r->motion != TweenMotion::Lerp || dims != r->dims) {
        Log::Warning("Tween: From(value) needs a value tween of the same type that has not started");
        return *this;
    }
    for (int i = 0; i < dims; ++i) r->start[i] = v[i];
    r->startCaptured = true;
    TweenPlayer::Write(*r, r->start);
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    if (TweenRecord* r = Record()) r->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
    if (TweenRecord* r = Record()) r->onKill = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (TweenRecord* r = ControllableRecord("Pause")) r->playing = false;
}

// A completed tween stays still even so, as Step skips it; Restart clears that state.
void Tween::Play() {
    if (TweenRecord* r = ControllableRecord("Play")) r->playing = true;
}

void Tween::TogglePause() {
    if (TweenRecord* r = ControllableRecord("TogglePause")) r->playing = !r->playing;
}

void Tween::Restart(bool includeDelay) {
    if (TweenRecord* r = ControllableRecord("Restart")) TweenPlayer::Restart(*r, includeDelay);
}

void Tween::Rewind() {
    if (TweenRecord* r = ControllableRecord("Rewind")) {
        TweenPlayer::Restart(*r, true);
        // Must follow Restart, which sets playing.
        r->playing = false;
    }
}

void Tween::Goto(float seconds, bool andPlay) {
    TweenRecord* r = ControllableRecord("Goto");
    if (!r) return;
    // Callbacks or auto-kill may end the tween during the jump and its record may be reused, so
    // the generation is compared before the record is touched.
    uint32_t generation = r->generation;
    // The record's clock includes the delay: 1 second with a delay of 0.5 is time 1.5.
    TweenPlayer::Goto(*r, r->delay + std::max(seconds, 0.0f), true);
    if (andPlay && r->generation == generation && !r->complete) r->playing = true;
}

void Tween::Complete() {
    TweenRecord* r = ControllableRecord("Complete");
    if (!r) return;
    if (TweenPlayer::TargetLost(*r)) {
        // No end value can be shown on a lost target, so the tween dies without OnComplete or
        // OnKill.
        TweenManager::Get().KillRecord(*r, true);
        return;
    }
    TweenPlayer::Complete(*r);
}

void Tween::Kill(bool complete) {
    if (TweenRecord* r = ControllableRecord("Kill")) TweenManager::Get().KillTopLevel(*r, complete);
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && r->playing && !r->complete;
}

bool Tween::IsComplete() const {
    const TweenRecord* r = Record();
    return r && r->complete;
}

bool Tween::IsInSequence() const {
    const TweenRecord* r = Record();
    return r && r->parent != kNoSlot;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.0f;
    // With delay 0.5, duration 2 and a clock of 3.1, 2.6 have been played; in loop index 1 that
    // leaves 0.6.
    float played = std::max(0.0f, r->elapsed - r->delay);
    if (includeLoops) return played;
    if (r->complete) return r->duration;
    return std::max(0.0f, played - float(r->loopIndex) * r->duration);
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.0f;
    // Until a speed-based tween starts, this field still holds its speed.
    if (!includeLoops) return r->duration;
    return r->loops < 0 ? std::numeric_limits<float>::infinity() : r->duration * float(r->loops);
}

float Tween::Delay() const {
    const TweenRecord* r = Record();
    return r ? r->delay : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

}  // namespace Ombrix::Engine
