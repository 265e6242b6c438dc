#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Ombrix::Engine::detail {

constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// The property a tween writes.
enum class TweenChannel : uint8_t {
    Custom,  // through the getter and setter
    Position,
    LocalPosition,
    PositionX,
    PositionY,
    LocalPositionX,
    LocalPositionY,
    LocalScale,
    Rotation,
    LocalRotation,
};

// How the value follows progress.
enum class TweenMotion : uint8_t {
    Lerp,     // start + (end - start) * eased
    Offsets,  // start + a polyline of offsets ending at zero (shake, punch)
    Path,     // a Catmull-Rom curve from the start through the points
};

enum class RecordState : uint8_t { Free, Alive, Dead };

using FloatGetter = InlineFunction<void(float*)>;
using FloatSetter = InlineFunction<void(const float*)>;

// One entry of a sequence: a tween (generation != 0) or a callback.
struct SequenceItem {
    float time = 0.0f;
    uint32_t slot = 0;
    uint32_t generation = 0;
    TweenCallback callback;
};

// The state of one tween or sequence. Records are pooled by the manager and reused; a handle names a record
// by slot and generation, and the generation changes when the record is killed.
struct TweenRecord {
    uint32_t slot = 0;
    uint32_t generation = 1;
    // Bumped by every jump; a jump that finds it changed after a callback stops (the callback took over).
    uint32_t epoch = 0;
    RecordState state = RecordState::Free;
    bool isSequence = false;
    uint32_t parent = kNoSlot;

    bool hasTarget = false;
    Ref<Object> target;
    const Object* targetKey = nullptr;
    int id = 0;

    // Timing. elapsed runs over delay + duration * loops.
    float delay = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    int loops = 1;
    int loopIndex = 0;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    UpdateMode mode = UpdateMode::Scaled;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool autoKill = true;
    bool relative = false;
    bool speedBased = false;
    bool startCaptured = false;
    bool isFrom = false;

    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kDefaultOvershoot;
    EaseFunction customEase;

    // Values.
    TweenChannel channel = TweenChannel::Custom;
    TweenMotion motion = TweenMotion::Lerp;
    uint8_t dims = 1;
    float start[4] = {};
    float end[4] = {};
    float change[4] = {};
    FloatGetter getter;
    FloatSetter setter;
    // Offsets (shake, punch) or path points; path points get the start put in front at start-up.
    std::vector<Vector3> points;
    // Path: cumulative arc length at each sample.
    std::vector<float> lengths;
    int resolution = 10;

    // Sequence.
    std::vector<SequenceItem> items;
    float lastInsertTime = 0.0f;
    // Timeline position shown last; below zero before the first show of a loop.
    float cursor = -1.0f;

    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;

    // Back to a blank record, keeping the vectors' storage so that reuse allocates nothing.
    void Reset() {
        epoch = 0;
        state = RecordState::Free;
        isSequence = false;
        parent = kNoSlot;
        hasTarget = false;
        target = nullptr;
        targetKey = nullptr;
        id = 0;
        delay = duration = elapsed = 0.0f;
        loops = 1;
        loopIndex = completedLoops = 0;
        loopType = LoopType::Restart;
        mode = UpdateMode::Scaled;
        playing = true;
        started = complete = relative = speedBased = startCaptured = isFrom = false;
        autoKill = true;
        ease = Ease::OutQuad;
        overshoot = Easing::kDefaultOvershoot;
        customEase.Reset();
        channel = TweenChannel::Custom;
        motion = TweenMotion::Lerp;
        dims = 1;
        for (int i = 0; i < 4; ++i) start[i] = end[i] = change[i] = 0.0f;
        getter.Reset();
        setter.Reset();
        points.clear();
        lengths.clear();
        resolution = 10;
        items.clear();
        lastInsertTime = 0.0f;
        cursor = -1.0f;
        onStart.Reset();
        onUpdate.Reset();
        onStepComplete.Reset();
        onComplete.Reset();
        onKill.Reset();
    }

    // Delay plus every loop; infinite for endless loops.
    float TotalTime() const {
        return loops < 0 ? std::numeric_limits<float>::infinity() : delay + duration * float(loops);
    }
};

}  // namespace Ombrix::Engine::detail
