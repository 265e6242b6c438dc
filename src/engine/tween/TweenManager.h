#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace Ombrix::Engine {

// Owns and steps every tween and sequence. The frame loop calls Update once per frame (after the routines)
// and FixedUpdate in each physics step; Clear at shutdown.
//
// Records are pooled: SetCapacity makes them up front, and a killed tween's record is reused, so steady play
// allocates nothing (callbacks whose captures fit an InlineFunction stay inline too). Going past the capacity
// never refuses a tween: it logs a warning, doubles the capacity and allocates what it needs.
//
// Callbacks may create, kill or complete any tween, this one included: a killed record is only reused once
// no callback is running, and a tween created during a step first moves in the next step.
class TweenManager {
public:
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    static TweenManager& Get();

    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return tweenCapacity_; }
    int SequenceCapacity() const { return sequenceCapacity_; }

    // Defaults of new tweens. Sequences always start linear.
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    void Update(float scaledDelta, float unscaledDelta);
    // Tweens that run in the physics step.
    void FixedUpdate(float dt);
    // Kills everything without callbacks and restores the default capacity.
    void Clear();

    // Kills the stand-alone tweens and sequences whose target is `target`; with `complete` each first jumps
    // to its end and fires OnComplete. Tweens inside sequences are left to their sequence. Returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;

    // Alive records (nested ones included).
    int TweenCount() const { return aliveTweens_; }
    int SequenceCount() const { return aliveSequences_; }

private:
    friend class Tween;
    friend class Sequence;
    friend class Tweens;
    friend class TweenPlayer;

    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };

    TweenManager();

    detail::TweenRecord& Create(bool sequence);
    detail::TweenRecord* Resolve(uint32_t slot, uint32_t generation);
    const detail::TweenRecord* Resolve(uint32_t slot, uint32_t generation) const;
    detail::TweenRecord& At(uint32_t slot) { return records_[slot]; }
    Tween HandleOf(const detail::TweenRecord& record) const { return Tween(record.slot, record.generation); }
    Sequence SequenceHandleOf(const detail::TweenRecord& record) const {
        return Sequence(record.slot, record.generation);
    }

    // Kills a record (and a sequence's tweens). `silent` skips OnKill (a destroyed target).
    void KillRecord(detail::TweenRecord& record, bool silent);
    // Completes (when asked and possible), then kills a stand-alone record.
    bool KillTopLevel(detail::TweenRecord& record, bool complete);
    template <class Match>
    int KillWhere(Match match, bool complete);
    // Takes a record out of the stand-alone list: it now belongs to a sequence.
    void Adopt(detail::TweenRecord& child, uint32_t sequenceSlot);
    void Recycle(detail::TweenRecord& record);
    void Step(bool fixedStep, float scaledDelta, float unscaledDelta);
    void Sweep();
    void Reserve(int records);
    bool InCallback() const { return callbackDepth_ > 0; }

    // Stable addresses: a record stays put while callbacks add more.
    std::deque<detail::TweenRecord> records_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> graveyard_;
    // Stand-alone tweens in creation order; stale entries (generation changed) are skipped and swept.
    std::vector<Entry> active_;
    bool needsSweep_ = false;
    int callbackDepth_ = 0;
    int tweenCapacity_ = kDefaultTweenCapacity;
    int sequenceCapacity_ = kDefaultSequenceCapacity;
    int aliveTweens_ = 0;
    int aliveSequences_ = 0;
};

}  // namespace Ombrix::Engine
