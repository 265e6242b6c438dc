#include "engine/anim/HeldSkeletons.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Ombrix::Engine {

HeldSkeletons& HeldSkeletons::Get() {
    // Never destroyed: renderers left at exit may still leave it.
    static HeldSkeletons* held = new HeldSkeletons;
    return *held;
}

HeldSkeletons::HeldSkeletons() {
    ComponentRegistry::AddUpdateWalkHook(&HeldSkeletons::OnWalk);
    firstWalk_ = ComponentRegistry::UpdateWalks() + 1;
}

void HeldSkeletons::Add(SkeletonRenderer* renderer) {
    renderer->restIndex_ = resting_.size();
    resting_.push_back(renderer);
}

void HeldSkeletons::Remove(SkeletonRenderer* renderer) {
    size_t i = renderer->restIndex_;
    if (i >= resting_.size() || resting_[i] != renderer) return;
    resting_[i] = resting_.back();
    resting_[i]->restIndex_ = i;
    resting_.pop_back();
    renderer->restIndex_ = SkeletonRenderer::kAwake;
}

void HeldSkeletons::OnWalk() {
    HeldSkeletons& h = Get();
    uint64_t walk = ComponentRegistry::UpdateWalks();
    float game = Time::deltaTime, unscaled = Time::unscaledDeltaTime;
    // A step back in time would let a held pose go: the resting renderers update again from this walk on.
    if (!(game >= 0.0f && unscaled >= 0.0f))
        while (!h.resting_.empty()) h.resting_.back()->Wake();
    if (h.resting_.empty()) {
        h.gameLog_.clear();
        h.unscaledLog_.clear();
        h.firstWalk_ = walk + 1;
        return;
    }
    if (h.gameLog_.size() >= kLogFrames) {
        for (SkeletonRenderer* r : h.resting_) r->CatchUp(walk - 1);
        h.gameLog_.clear();
        h.unscaledLog_.clear();
        h.firstWalk_ = walk;
    }
    h.gameLog_.push_back(game);
    h.unscaledLog_.push_back(unscaled);
}

}  // namespace Ombrix::Engine
