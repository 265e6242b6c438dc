#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

// Requests on skeleton renderers that may not have an animation state yet (an object made or activated this
// frame). A request is applied at once when its renderer has a state and no earlier request for that
// renderer still waits; else a routine of the owner checks every frame, after the updates, and applies it
// when the state exists (requests for one renderer keep their order). A renderer destroyed meanwhile drops
// its requests; stopping the owner's routines drops every waiting one.
class SkeletonRequestQueue {
public:
    using Apply = std::function<void(Ombrix::Engine::SkeletonRenderer&)>;

    void Defer(Ombrix::Engine::Component& owner, Ombrix::Engine::SkeletonRenderer* renderer, Apply apply);
    // Requests still waiting for `renderer`.
    int Waiting(const Ombrix::Engine::SkeletonRenderer* renderer) const;
    // Forgets the waiting requests (after the owner's routines were stopped).
    void Clear();

    // Fades a renderer's opacity: each frame, while it differs from `value` (and, with `whileActive`, the
    // renderer's object is active), the alpha moves from where it is towards `value` by `speed` x the frame
    // time; within 0.05 it is set to `value` and `done` runs once; the fade ends on the next frame. A fade
    // to the present alpha ends at once, without `done`.
    static Ombrix::Engine::Routine Fade(Ombrix::Engine::Ref<Ombrix::Engine::SkeletonRenderer> renderer,
                                        float value, float speed, std::function<void()> done,
                                        bool whileActive);

private:
    std::unordered_map<const Ombrix::Engine::SkeletonRenderer*, std::shared_ptr<int>> waiting_;
};
