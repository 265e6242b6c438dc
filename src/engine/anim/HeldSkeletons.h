#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ombrix::Engine {

class SkeletonRenderer;

// Renderers whose pose holds (a fruit at rest) leave the frame's Update walk; their clocks, which would only
// have added each frame's delta, are brought up to date from a log of those deltas whenever something reads
// or changes them. The log holds each Update walk's game and unscaled delta since the oldest clock it may
// still have to bring up; every few hundred frames all resting clocks are brought up and the log starts
// again, so it stays short.
class HeldSkeletons {
public:
    static HeldSkeletons& Get();

    // Resting renderers.
    size_t count() const { return resting_.size(); }
    // The delta of Update walk `walk` (one the log still holds), game or unscaled seconds.
    float Delta(uint64_t walk, bool unscaled) const { return Deltas(walk, unscaled)[0]; }
    // The deltas of Update walk `walk` and of those after it that the log holds, in order.
    const float* Deltas(uint64_t walk, bool unscaled) const {
        return (unscaled ? unscaledLog_ : gameLog_).data() + size_t(walk - firstWalk_);
    }

private:
    friend class SkeletonRenderer;

    static constexpr size_t kLogFrames = 600;

    HeldSkeletons();
    void Add(SkeletonRenderer* renderer);
    void Remove(SkeletonRenderer* renderer);
    // At the start of an Update walk: logs its deltas.
    static void OnWalk();

    std::vector<SkeletonRenderer*> resting_;
    std::vector<float> gameLog_;      // each walk's game delta
    std::vector<float> unscaledLog_;  // and its unscaled one
    uint64_t firstWalk_ = 1;          // the walk of the logs' first entries
};

}  // namespace Ombrix::Engine
