#pragma once

#include "engine/tween/TweenRecord.h"

namespace Ombrix::Engine {

// Moves records along their timelines: start-up (capturing start values), loops, easing, writing the value,
// a sequence's items and the callbacks on the way.
class TweenPlayer {
public:
    // Shows the record at `time` seconds of its timeline (delay included), firing callbacks when asked.
    static void Goto(detail::TweenRecord& record, float time, bool callbacks);
    // To the end (an endless tween ends with its current loop), firing what lies on the way.
    static void Complete(detail::TweenRecord& record);
    // Back to the start values without callbacks; playing again.
    static void Restart(detail::TweenRecord& record, bool includeDelay);

    static bool TargetLost(const detail::TweenRecord& record) { return record.hasTarget && !record.target; }
    // The property's current value, and writing one (Custom runs the getter / setter).
    static void Read(detail::TweenRecord& record, float* out);
    static void Write(detail::TweenRecord& record, const float* value);

private:
    struct UserCode;

    // Stops a jump when the record was killed or jumped elsewhere by a callback.
    struct Watch {
        detail::TweenRecord* record;
        uint32_t generation;
        uint32_t epoch;
        bool Alive() const {
            return record->generation == generation && record->epoch == epoch &&
                   record->state == detail::RecordState::Alive;
        }
    };
    static Watch WatchOf(detail::TweenRecord& r) { return {&r, r.generation, r.epoch}; }

    static void Startup(detail::TweenRecord& record);
    static void Show(detail::TweenRecord& record, int loop, float progress, bool callbacks);
    static void ShowTweener(detail::TweenRecord& record, int loop, float progress);
    static void ShowSequence(detail::TweenRecord& record, int loop, float progress, bool callbacks);
    // Moves a sequence's items from timeline time `from` to `to`; false when the sequence died on the way.
    static bool MoveItems(detail::TweenRecord& sequence, float from, float to, bool callbacks);
    static float Eased(detail::TweenRecord& record, float t);
    // Runs a callback; false when `watch` says the jump must stop.
    static bool Fire(TweenCallback& callback, const Watch& watch);
};

}  // namespace Ombrix::Engine
