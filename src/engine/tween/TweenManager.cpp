/*
 * Records live in one growing pool and are named by slot plus generation. Create takes a free slot
 * and lists it as active, and Step hands each running stand-alone record its new time through
 * TweenPlayer::Goto. Killing raises the generation, which makes handles and list entries stale at
 * once; Sweep drops those entries later. The slot goes back to the free list straight away, or by
 * way of the graveyard while callbackDepth_ shows that user code is running, a count TweenPlayer
 * raises too.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenPlayer.h"

namespace Ombrix::Engine {

using detail::kNoSlot;
using detail::RecordState;
using detail::TweenRecord;

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    Reserve(tweenCapacity_ + sequenceCapacity_);
}

// Grows the pool and never shrinks it. A record's slot is its index, which is why Resolve can look
// it up directly.
void TweenManager::Reserve(int count) {
    size_t wanted = size_t(std::max(count, 0));
    while (records_.size() < wanted) {
        TweenRecord& r = records_.emplace_back();
        r.slot = uint32_t(records_.size() - 1);
        free_.push_back(r.slot);
    }
    active_.reserve(wanted);
    graveyard_.reserve(wanted);
    free_.reserve(wanted);
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    tweenCapacity_ = std::max(tweens, 1);
    sequenceCapacity_ = std::max(sequences, 1);
    Reserve(tweenCapacity_ + sequenceCapacity_);
}

TweenRecord& TweenManager::Create(bool sequence) {
    int& alive = sequence ? aliveSequences_ : aliveTweens_;
    int& capacity = sequence ? sequenceCapacity_ : tweenCapacity_;
    if (alive >= capacity) {
        int grown = capacity * 2;
        Log::Warning(FormatText("Tweens: more than {0} {1} at once; capacity raised to {2}", capacity,
                                sequence ? "sequences" : "tweens", grown));
        // The reference writes back to the member, so the sum below sees the new limit: with 200
        // of 200 alive, the next tween raises it to 400.
        capacity = grown;
        Reserve(tweenCapacity_ + sequenceCapacity_);
    }
    // Records in the graveyard no longer count as alive yet are not free, so the list can run dry
    // below the limit.
    if (free_.empty()) Reserve(int(records_.size()) + 1);
    uint32_t slot = free_.back();
    free_.pop_back();
    TweenRecord& r = records_[slot];
    r.state = RecordState::Alive;
    r.isSequence = sequence;
    r.ease = sequence ? Ease::Linear : defaultEase;
    r.autoKill = defaultAutoKill;
    ++alive;
    active_.push_back({slot, r.generation});
    return r;
}

TweenRecord* TweenManager::Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= records_.size()) return nullptr;
    TweenRecord& r = records_[slot];
    return r.generation == generation && r.state == RecordState::Alive ? &r : nullptr;
}

const TweenRecord* TweenManager::Resolve(uint32_t slot, uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Resolve(slot, generation);
}

void TweenManager::KillRecord(TweenRecord& r, bool silent) {
    if (r.state != RecordState::Alive) return;
    // State and generation change before OnKill runs, so a callback that uses this handle finds
    // nothing and cannot kill it twice.
    r.state = RecordState::Dead;
    // Zero is skipped on overflow: default handles and a sequence's callback items carry it.
    if (++r.generation == 0) r.generation = 1;
    --(r.isSequence ? aliveSequences_ : aliveTweens_);
    needsSweep_ = true;
    if (r.isSequence) {
        // Nested tweens go silently, whatever `silent` says for the sequence itself.
        for (auto& item : r.items)
            if (item.generation != 0)
                if (TweenRecord* child = Resolve(item.slot, item.generation)) KillRecord(*child, true);
    }
    if (!silent && r.onKill) {
        ++callbackDepth_;
        r.onKill();
        --callbackDepth_;
    }
    // A record whose callback may be running is reused only after the step.
    if (callbackDepth_ > 0) {
        graveyard_.push_back(r.slot);
    } else {
        Recycle(r);
    }
}

bool TweenManager::KillTopLevel(TweenRecord& r, bool complete) {
    if (r.state != RecordState::Alive || r.parent != kNoSlot) return false;
    uint32_t generation = r.generation;
    if (complete && !TweenPlayer::TargetLost(r)) TweenPlayer::Complete(r);
    // Completing may have killed it already (auto-kill) or a callback may have.
    if (r.generation == generation && r.state == RecordState::Alive)
        KillRecord(r, TweenPlayer::TargetLost(r));
    return true;
}

void TweenManager::Adopt(TweenRecord& child, uint32_t sequenceSlot) {
    // The entry in active_ stays until the sweep; Step skips it meanwhile because it has a parent.
    child.parent = sequenceSlot;
    needsSweep_ = true;
}

void TweenManager::Recycle(TweenRecord& r) {
    r.Reset();
    free_.push_back(r.slot);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    Step(false, scaledDelta, unscaledDelta);
}

void TweenManager::FixedUpdate(float dt) {
    Step(true, dt, dt);
}

void TweenManager::Step(bool fixedStep, float scaledDelta, float unscaledDelta) {
    // Tweens created by callbacks during this step are appended and wait for the next one.
    const size_t count = active_.size();
    constexpr size_t kLookAhead = 8;
    for (size_t i = 0; i < count; ++i) {
        // Records are scattered: ask for the ones a few steps ahead while this one is worked on.
        if (i + kLookAhead < count) __builtin_prefetch(&records_[active_[i + kLookAhead].slot]);
        // Copied, and read by index, because callbacks may append and move the vector's storage.
        Entry e = active_[i];
        TweenRecord& r = records_[e.slot];
        if (r.generation != e.generation || r.state != RecordState::Alive || r.parent != kNoSlot) continue;
        // Fixed tweens pass in the physics step alone, scaled and unscaled ones in the frame step
        // alone.
        if ((r.mode == UpdateMode::Fixed) != fixedStep) continue;
        if (!r.playing || r.complete) continue;
        if (TweenPlayer::TargetLost(r)) {
            KillRecord(r, true);
            continue;
        }
        float dt = r.mode == UpdateMode::Unscaled ? unscaledDelta : scaledDelta;
        // A stopped game clock leaves scaled tweens where they are, and a negative step never
        // plays one backwards.
        if (dt <= 0.0f) continue;
        TweenPlayer::Goto(r, r.elapsed + dt, true);
    }
    Sweep();
}

void TweenManager::Sweep() {
    if (needsSweep_) {
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [this](const Entry& e) {
                                         const TweenRecord& r = records_[e.slot];
                                         return r.generation != e.generation ||
                                                r.state != RecordState::Alive || r.parent != kNoSlot;
                                     }),
                      active_.end());
        needsSweep_ = false;
    }
    // A step started from within a callback leaves the graveyard to a later sweep.
    if (callbackDepth_ == 0 && !graveyard_.empty()) {
        for (uint32_t slot : graveyard_) Recycle(records_[slot]);
        graveyard_.clear();
    }
}

void TweenManager::Clear() {
    if (callbackDepth_ > 0) {
        Log::Warning("Tweens: Clear called from a tween callback; killing everything instead");
        // KillRecord sends these to the graveyard, as the callback depth is above zero; the
        // capacities and defaults stay as they are on this path.
        for (auto& r : records_)
            if (r.state == RecordState::Alive) KillRecord(r, true);
        return;
    }
    free_.clear();
    for (auto& r : records_) {
        // Dead records had their generation raised when killed; live ones need it here so that old
        // handles stop resolving.
        if (r.state == RecordState::Alive && ++r.generation == 0) r.generation = 1;
        r.Reset();
    }
    // Pushed from last to first, as Create pops from the back: slot 0 is handed out first.
    for (size_t i = records_.size(); i-- > 0;) free_.push_back(uint32_t(i));
    active_.clear();
    graveyard_.clear();
    needsSweep_ = false;
    aliveTweens_ = aliveSequences_ = 0;
    tweenCapacity_ = kDefaultTweenCapacity;
    sequenceCapacity_ = kDefaultSequenceCapacity;
    defaultEase = Ease::OutQuad;
    defaultAutoKill = true;
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    // Completing fires callbacks that may add tweens: those are not part of this kill.
    int killed = 0;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry e = active_[i];
        // Resolved anew each round, since an earlier kill's callbacks may have ended this one.
        TweenRecord* r = Resolve(e.slot, e.generation);
        if (r && match(*r) && KillTopLevel(*r, complete)) ++killed;
    }
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenRecord& r) { return r.hasTarget && r.targetKey == target; },
                     complete);
}

int TweenManager::KillById(int id, bool complete) {
    return KillWhere([id](const TweenRecord& r) { return r.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenRecord&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const Entry& e : active_) {
        const TweenRecord* r = Resolve(e.slot, e.generation);
        // A paused tween still counts; a completed one kept without auto-kill does not.
        if (r && r->parent == kNoSlot && r->hasTarget && r->targetKey == target && !r->complete &&
            !TweenPlayer::TargetLost(*r))
            return true;
    }
    return false;
}

}  // namespace Ombrix::Engine
