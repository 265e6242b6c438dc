#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

// A small animator: named states, each a clip of some seconds on unscaled time. Play(state) starts its
// clip; every frame the clip poses its targets with the progress (0 to 1); when it reaches its end the
// clip's event runs once. A state with no duration poses its end at once and fires on the next frame.
class TransitionAnimator : public Ombrix::Engine::Component {
public:
    struct Clip {
        float duration = 0.0f;
        std::function<void(float progress)> pose;
        std::function<void()> endEvent;
    };

    void AddState(const std::string& name, Clip clip);
    bool HasState(const std::string& name) const;
    // Starts the clip of `name` from its beginning; an unknown name is logged and changes nothing.
    void Play(const std::string& name);
    const std::string& currentState() const { return current_; }
    // The clip has not reached its end yet.
    bool isPlaying() const { return !current_.empty() && !ended_; }

    void Update() override;

private:
    std::map<std::string, Clip> states_;
    std::string current_;
    float elapsed_ = 0.0f;
    bool ended_ = true;
};
