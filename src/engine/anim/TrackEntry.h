#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine {

// One animation played on a track of an AnimationState. The state owns it; hold a Ref<TrackEntry> to keep
// a checked reference (it reads null once the entry is disposed after its end and its mix-out).
//
// Callbacks (delivered by the state after it has updated, never while it is in the middle of a step):
// - onStart: the entry became current and is applied from now on (first update after it was set);
// - onComplete: the entry reached its end; for a looping entry at the end of every loop;
// - onEnd: the entry will never be current again (replaced, cleared, or dropped from the queue);
// - onEvent: playback passed one of the animation's events.
//
// The clocks of a resting renderer's entries (SkeletonRenderer::resting) move on only when the renderer is
// woken: reach the entry through its state() (GetCurrent) to read them or to change its fields.
class TrackEntry : public Object {
public:
    using Callback = std::function<void(TrackEntry&)>;
    using EventCallback = std::function<void(TrackEntry&, const AnimationEvent&)>;

    const Animation* animation() const { return animation_; }
    const std::string& animationName() const { return animation_->name; }
    bool IsEmptyAnimation() const;
    int trackIndex() const { return trackIndex_; }

    bool loop = false;
    float timeScale = 1.0f;
    // Weight against the tracks below (and, on track 0, against the base pose).
    float alpha = 1.0f;
    // Seconds over which this entry mixes in from the one it replaced; 0 switches at once. Preset from the
    // state's mix durations; may be changed until the entry's first update.
    float mixDuration = 0.0f;

    // Seconds after the previous entry's end at which this queued entry starts.
    float delay() const { return delay_; }
    // Seconds played, in the entry's own time (scaled by its time scale).
    float trackTime() const { return trackTime_; }
    void SetTrackTime(float seconds) { trackTime_ = seconds; }
    float mixTime() const { return mixTime_; }
    float Duration() const { return animation_->duration; }
    // Where in the animation the entry is: wrapped for loops, held at the end otherwise.
    float AnimationTime() const;
    // Times the entry has completed (loops, or once for a non-looping entry).
    int completedLoops() const { return completedLoops_; }
    bool IsComplete() const { return completedLoops_ > 0; }
    // The entry this one is mixing from, and the one queued after it.
    TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
    TrackEntry* next() const { return next_.get(); }

    Callback onStart;
    Callback onComplete;
    Callback onEnd;
    EventCallback onEvent;

private:
    friend class AnimationState;

    const Animation* animation_ = nullptr;
    int trackIndex_ = 0;
    float delay_ = 0.0f;
    float startTime_ = 0.0f;  // previous entry's track time at which this queued entry starts
    float trackTime_ = 0.0f;
    float mixTime_ = 0.0f;
    int completedLoops_ = 0;  // as delivered to callbacks
    int loopsPassed_ = 0;     // as counted by updates
    bool started_ = false;
    bool ended_ = false;
    bool updated_ = false;  // has been through at least one update as current
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
};

}  // namespace Ombrix::Engine
