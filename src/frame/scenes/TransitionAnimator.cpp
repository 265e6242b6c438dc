/*
 * Plays one named clip at a time: Play rewinds the clock and poses the first frame, then Update
 * advances the clock and poses the clip until its progress reaches 1.
 */
#include "frame/scenes/TransitionAnimator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

using Ombrix::Engine::Log;
using Ombrix::Engine::Time;

void TransitionAnimator::AddState(const std::string& name, Clip clip) {
    states_[name] = std::move(clip);
}

bool TransitionAnimator::HasState(const std::string& name) const {
    return states_.count(name) > 0;
}

void TransitionAnimator::Play(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end()) {
        Log::Warning("TransitionAnimator: state " + name + " was not found");
        return;
    }
    current_ = name;
    elapsed_ = 0.0f;
    ended_ = false;
    const Clip& clip = it->second;
    if (clip.pose) clip.pose(clip.duration > 0.0f ? 0.0f : 1.0f);
}

void TransitionAnimator::Update() {
    if (!isPlaying()) return;
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const std::string playing = current_;
    Clip& clip = it->second;
    elapsed_ += Time::unscaledDeltaTime;
    // Capped so that a late frame still poses the exact end: 0.52 s into a 0.5 s clip gives 1, not
    // 1.04.
    float progress = clip.duration > 0.0f ? std::min(1.0f, elapsed_ / clip.duration) : 1.0f;
    if (clip.pose) clip.pose(progress);
    if (progress < 1.0f) return;
    // Set before the event, because a Play inside it clears the flag again for the new clip.
    ended_ = true;
    // The event may play another state.
    if (clip.endEvent) clip.endEvent();
}
