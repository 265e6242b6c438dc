/*
 * Runs actions on skeleton renderers once they are usable, and fades their opacity. Defer either
 * applies an action at once or starts WaitAndApply on the owner. The map and the routines share
 * one counter per renderer, raised through WaitingMark, which tells Defer and Waiting whether
 * earlier requests are pending. Fade uses none of this state.
 */
#include "presentation/anim/SkeletonRequestQueue.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace Ombrix::Engine;

namespace {
// Counts a request as waiting while its routine lives, however it ends.
struct WaitingMark {
    // Shared with the map entry, so a routine still alive after Clear has a counter to lower.
    std::shared_ptr<int> count;
    explicit WaitingMark(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~WaitingMark() { --*count; }
    WaitingMark(const WaitingMark&) = delete;
    WaitingMark& operator=(const WaitingMark&) = delete;
};

Routine WaitAndApply(Ref<SkeletonRenderer> renderer, std::shared_ptr<int> count,
                     SkeletonRequestQueue::Apply apply) {
    WaitingMark mark{count};
    WaitUntil ready{[renderer] {
        SkeletonRenderer* r = renderer.Get();
        // A destroyed renderer also ends the wait, so the routine can finish and release its mark.
        return !r || r->valid();
    }};
    co_await std::move(ready);
    if (SkeletonRenderer* r = renderer.Get()) apply(*r);
}
}  // namespace

void SkeletonRequestQueue::Defer(Component& owner, SkeletonRenderer* renderer, Apply apply) {
    if (!renderer) return;
    // Spent entries go first: one left at 0 would still be found below and send a ready renderer
    // through a routine.
    std::erase_if(waiting_, [](const auto& entry) { return *entry.second <= 0; });
    auto it = waiting_.find(renderer);
    if (renderer->valid() && it == waiting_.end()) {
        apply(*renderer);
        return;
    }
    if (it == waiting_.end()) it = waiting_.emplace(renderer, std::make_shared<int>(0)).first;
    std::shared_ptr<int> count = it->second;
    // An owner that cannot run routines (inactive) logs it; the request is then dropped.
    owner.StartRoutine(WaitAndApply(Ref<SkeletonRenderer>(renderer), count, std::move(apply)));
}

int SkeletonRequestQueue::Waiting(const SkeletonRenderer* renderer) const {
    auto it = waiting_.find(renderer);
    return it == waiting_.end() ? 0 : *it->second;
}

void SkeletonRequestQueue::Clear() {
    waiting_.clear();
}

Routine SkeletonRequestQueue::Fade(Ref<SkeletonRenderer> renderer, float value, float speed,
                                   std::function<void()> done, bool whileActive) {
    while (true) {
        SkeletonRenderer* r = renderer.Get();
        if (!r || !r->valid()) co_return;
        if (whileActive && !r->sceneObject()->activeInHierarchy()) co_return;
        float alpha = r->opacity();
        if (alpha == value) co_return;
        alpha = Mathf::Lerp(alpha, value, Mathf::Clamp01(speed * Time::deltaTime));
        // Each step covers a share of the remaining gap, so a snap ends it: from 1 to 0 at speed 5
        // with 0.1 s frames, alpha goes 0.5, 0.25, 0.125, 0.0625, and then 0.03125 becomes 0.
        if (std::fabs(alpha - value) < 0.05f) {
            r->SetOpacity(value);
            if (done) done();
        } else {
            r->SetOpacity(alpha);
        }
        co_await NextFrame{};
    }
}
