/*
 * Goto is the one way a record moves in time: it turns an absolute time into delay, loop and
 * progress, shows that state, then fires the callbacks. The first time past the delay it also runs
 * Startup, which fixes the start values and turns a speed into a duration. A plain tween is shown
 * by writing an eased value; a sequence passes the move on to its items, each through Goto again.
 * User code can kill or restart the record on the way, so a Watch is checked after callbacks and
 * the jump gives up once that fails.
 */
#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenShake.h"

namespace Ombrix::Engine {

using detail::RecordState;
using detail::TweenChannel;
using detail::TweenMotion;
using detail::TweenRecord;

// Marks user code (callbacks, custom getters and setters, custom eases): records killed meanwhile are only
// reused once it has returned.
struct TweenPlayer::UserCode {
    UserCode() { ++TweenManager::Get().callbackDepth_; }
    ~UserCode() { --TweenManager::Get().callbackDepth_; }
};

namespace {
// Frame deltas of 1/60 s do not add up to round seconds in floats: this close to the end counts as there.
constexpr float kTimeSlack = 1e-4f;
// Loops crossed in one jump that are played out one by one; earlier ones are skipped.
constexpr int kMaxLoopCrossings = 64;
// Loop count beyond which endless tweens stop counting (keeps the arithmetic in int).
constexpr float kMaxLoopIndex = 1e9f;

Transform* TransformOf(TweenRecord& r) {
    return static_cast<Transform*>(r.target.Get());
}

void Put(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 Take(const float* v) {
    return {v[0], v[1], v[2]};
}

// Clamps a requested time onto the timeline, snapping the last sliver to the end.
float OnTimeline(const TweenRecord& r, float time) {
    float total = r.TotalTime();
    // Written so that infinity and NaN land on the total too; with a total of 2, a time of 1.99995
    // becomes 2.
    if (!(time < total - kTimeSlack)) return total;
    return time > 0.0f ? time : 0.0f;
}
}  // namespace

void TweenPlayer::Read(TweenRecord& r, float* out) {
    if (r.channel == TweenChannel::Custom) {
        if (r.getter) {
            UserCode scope;
            r.getter(out);
        }
        return;
    }
    Transform* t = TransformOf(r);
    if (!t) return;
    switch (r.channel) {
        case TweenChannel::Position:
            Put(t->position(), out);
            break;
        case TweenChannel::LocalPosition:
            Put(t->localPosition(), out);
            break;
        case TweenChannel::PositionX:
            out[0] = t->position().x;
            break;
        case TweenChannel::PositionY:
            out[0] = t->position().y;
            break;
        case TweenChannel::LocalPositionX:
            out[0] = t->localPosition().x;
            break;
        case TweenChannel::LocalPositionY:
            out[0] = t->localPosition().y;
            break;
        case TweenChannel::LocalScale:
            Put(t->localScale(), out);
            break;
        case TweenChannel::Rotation:
            out[0] = t->rotation();
            break;
        case TweenChannel::LocalRotation:
            out[0] = t->localRotation();
            break;
        case TweenChannel::Custom:
            break;
    }
}

void TweenPlayer::Write(TweenRecord& r, const float* v) {
    if (r.channel == TweenChannel::Custom) {
        if (r.setter) {
            UserCode scope;
            r.setter(v);
        }
        return;
    }
    Transform* t = TransformOf(r);
    if (!t) return;
    switch (r.channel) {
        case TweenChannel::Position:
            t->SetPosition(Take(v));
            break;
        case TweenChannel::LocalPosition:
            t->SetLocalPosition(Take(v));
            break;
        // The other axes are read back first, so separate X and Y tweens can run on one object
        // together.
        case TweenChannel::PositionX: {
            Vector3 p = t->position();
            p.x = v[0];
            t->SetPosition(p);
            break;
        }
        case TweenChannel::PositionY: {
            Vector3 p = t->position();
            p.y = v[0];
            t->SetPosition(p);
            break;
        }
        case TweenChannel::LocalPositionX: {
            Vector3 p = t->localPosition();
            p.x = v[0];
            t->SetLocalPosition(p);
            break;
        }
        case TweenChannel::LocalPositionY: {
            Vector3 p = t->localPosition();
            p.y = v[0];
            t->SetLocalPosition(p);
            break;
        }
        case TweenChannel::LocalScale:
            t->SetLocalScale(Take(v));
            break;
        case TweenChannel::Rotation:
            t->SetRotation(v[0]);
            break;
        case TweenChannel::LocalRotation:
            t->SetLocalRotation(v[0]);
            break;
        case TweenChannel::Custom:
            break;
    }
}

bool TweenPlayer::Fire(TweenCallback& callback, const Watch& watch) {
    if (callback) {
        UserCode scope;
        callback();
    }
    // False tells the caller to leave the record alone and return; an empty callback still gets
    // this check.
    return watch.Alive();
}

float TweenPlayer::Eased(TweenRecord& r, float t) {
    // The ends are exact whatever the curve returns, and ShowTweener tests for 1 to hit the end
    // value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (r.customEase) {
        UserCode scope;
        return r.customEase(t);
    }
    return Easing::Evaluate(r.ease, t, r.overshoot);
}

void TweenPlayer::Startup(TweenRecord& r) {
    if (r.isSequence) {
        // MoveItems walks the items in time order; stable sorting keeps items with the same time
        // in their existing order.
        std::stable_sort(
            r.items.begin(), r.items.end(),
            [](const detail::SequenceItem& a, const detail::SequenceItem& b) { return a.time < b.time; });
    } else if (!TargetLost(r)) {
        // Until now the duration of a speed-based tween holds its speed, so it is saved before
        // being overwritten.
        float speed = r.duration;
        switch (r.motion) {
            case TweenMotion::Lerp: {
                if (!r.startCaptured) Read(r, r.start);
                r.startCaptured = true;
                float squared = 0.0f;
                for (int i = 0; i < r.dims; ++i) {
                    if (r.relative && !r.isFrom) r.end[i] += r.start[i];
                    r.change[i] = r.end[i] - r.start[i];
                    squared += r.change[i] * r.change[i];
                }
                // The distance is taken over all dimensions: changes of 3 and 4 at speed 2.5 give
                // 5 / 2.5 = 2 seconds.
                if (r.speedBased) r.duration = speed > 0.0f ? std::sqrt(squared) / speed : 0.0f;
                break;
            }
            case TweenMotion::Offsets:
                Read(r, r.start);
                break;
            case TweenMotion::Path: {
                Read(r, r.start);
                Vector3 from = Take(r.start);
                if (r.relative)
                    for (auto& p : r.points) p += from;
                // The curve starts where the object is; a first point on that spot is the same point.
                if (r.points.empty() || (r.points.front() - from).Length() > 1e-4f) {
                    r.points.insert(r.points.begin(), from);
                } else {
                    r.points.front() = from;
                }
                float length = TweenPath::Build(r.points, r.resolution, r.lengths);
                if (r.speedBased) r.duration = speed > 0.0f ? length / speed : 0.0f;
                break;
            }
        }
    }
    if (r.duration <= 0.0f) {
        r.duration = 0.0f;
        // An endless tween of zero length could never get through its loops, so it plays one.
        if (r.loops < 0) r.loops = 1;
    }
}

void TweenPlayer::Goto(TweenRecord& r, float time, bool callbacks) {
    if (r.state != RecordState::Alive) return;
    float target = OnTimeline(r, time);
    // A tween not yet started goes on even at an unchanged time, so that Startup can run at 0.
    if (r.started && target == r.elapsed) return;
    // Raised before the watch is taken, so an outer jump on the same record, still waiting for its
    // callback, sees it was overtaken.
    ++r.epoch;
    Watch watch = WatchOf(r);
    bool wasComplete = r.complete;
    r.elapsed = target;

    if (target < r.delay - kTimeSlack) {
        // Inside the delay: nothing to show, unless rewinding a tween that has played.
        if (r.started) {
            Show(r, 0, 0.0f, false);
            // Cleared after Show, since ShowSequence compares the new loop with the old loopIndex.
            r.loopIndex = r.completedLoops = 0;
            r.complete = false;
        }
        return;
    }
    if (!r.started) {
        r.started = true;
        Startup(r);
        target = OnTimeline(r, time);  // a speed-based tween now knows its duration
        r.elapsed = target;
        if (callbacks && !Fire(r.onStart, watch)) return;
    }

    float total = r.TotalTime();
    bool finished = target >= total;
    int loop = 0;
    float progress = 1.0f;
    if (finished) {
        loop = std::max(r.loops, 1) - 1;
    } else if (r.duration > 0.0f) {
        float local = std::max(0.0f, target - r.delay);
        float q = std::min(std::floor(local / r.duration), kMaxLoopIndex);
        loop = int(q);
        float rest = local - q * r.duration;
        // A loop boundary gets the same slack as the end: duration 0.5 and a local time of 0.99995
        // give loop 2 at progress 0, not loop 1 nearly done.
        if (r.duration - rest < kTimeSlack) {
            ++loop;
            rest = 0.0f;
        }
        progress = std::clamp(rest / r.duration, 0.0f, 1.0f);
    }

    int loopsBefore = r.completedLoops;
    r.completedLoops = finished ? std::max(r.loops, 1) : loop;
    Show(r, loop, progress, callbacks);
    if (!watch.Alive()) return;
    r.loopIndex = loop;
    r.complete = finished;
    // The play state is settled before the callbacks below, so a Restart from one of them is not
    // overwritten.
    if (finished) r.playing = false;

    if (callbacks) {
        if (!Fire(r.onUpdate, watch)) return;
        // A jump from 1 to 3 completed loops fires twice; a jump backwards gives a negative count
        // and fires nothing.
        int steps = std::min(r.completedLoops - loopsBefore, kMaxLoopCrossings);
        for (int i = 0; i < steps; ++i)
            if (!Fire(r.onStepComplete, watch)) return;
        if (finished && !wasComplete && !Fire(r.onComplete, watch)) return;
    }
    // Nested tweens stay alive because the sequence may rewind or loop over them. A Restart in
    // OnComplete has already made the watch fail above, which spares the tween.
    if (finished && !wasComplete && r.autoKill && r.parent == detail::kNoSlot)
        TweenManager::Get().KillRecord(r, false);
}

void TweenPlayer::Show(TweenRecord& r, int loop, float progress, bool callbacks) {
    if (r.isSequence) {
        ShowSequence(r, loop, progress, callbacks);
    } else {
        ShowTweener(r, loop, progress);
    }
}

void TweenPlayer::ShowTweener(TweenRecord& r, int loop, float progress) {
    if (TargetLost(r)) return;
    // Odd loops run the curve in mirror: progress 0.25 of loop 1 eases 0.75, so the way back
    // retraces the way out.
    bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    float e = Eased(r, backwards ? 1.0f - progress : progress);
    float v[4] = {};
    switch (r.motion) {
        case TweenMotion::Lerp: {
            // Each past loop adds the whole change: from 0 to 10, halfway through loop 2 with a
            // linear ease is 5 + 20 = 25.
            float laps = r.loopType == LoopType::Incremental ? float(loop) : 0.0f;
            for (int i = 0; i < r.dims; ++i) {
                // At the end exactly the end value, not start + change.
                float value = e == 1.0f ? r.end[i] : r.start[i] + r.change[i] * e;
                v[i] = laps > 0.0f ? value + r.change[i] * laps : value;
            }
            break;
        }
        case TweenMotion::Offsets: {
            Vector3 o = TweenShake::Sample(r.points, e);
            const float offset[3] = {o.x, o.y, o.z};
            for (int i = 0; i < r.dims && i < 3; ++i) v[i] = r.start[i] + offset[i];
            break;
        }
        case TweenMotion::Path:
            Put(TweenPath::Sample(r.points, r.resolution, r.lengths, e), v);
            break;
    }
    Write(r, v);
}

void TweenPlayer::ShowSequence(TweenRecord& r, int loop, float progress, bool callbacks) {
    const bool yoyo = r.loopType == LoopType::Yoyo;
    auto backwards = [yoyo](int k) { return yoyo && k % 2 == 1; };
    const float span = r.duration;
    float t = backwards(loop) ? 1.0f - progress : progress;
    float to = Eased(r, t) * span;
    int from = r.loopIndex;
    if (loop > from) {
        from = std::max(from, loop - kMaxLoopCrossings);
        for (int k = from; k < loop; ++k) {
            float loopEnd = backwards(k) ? 0.0f : span;
            if (!MoveItems(r, r.cursor, loopEnd, callbacks)) return;
            r.cursor = loopEnd;
            // A yoyo loop begins where the last one ended, so its items stay put.
            if (!yoyo) {
                // A restart puts every item back, quietly, and plays the callbacks again.
                if (!MoveItems(r, r.cursor, -1.0f, false)) return;
                // One before zero, so that a callback at time 0 is crossed again when the next
                // loop starts; a cursor of 0 would miss it.
                r.cursor = -1.0f;
            }
        }
    } else if (loop < from) {
        if (!MoveItems(r, r.cursor, -1.0f, false)) return;
        r.cursor = -1.0f;
        // Landing in a backwards loop, the items are first run quietly to the end, from where that
        // loop plays back to its place.
        if (backwards(loop)) {
            if (!MoveItems(r, r.cursor, span, false)) return;
            r.cursor = span;
        }
    }
    if (!MoveItems(r, r.cursor, to, callbacks)) return;
    r.cursor = to;
}

bool TweenPlayer::MoveItems(TweenRecord& seq, float from, float to, bool callbacks) {
    if (from == to) return true;
    Watch watch = WatchOf(seq);
    auto& manager = TweenManager::Get();
    const bool forwards = to > from;
    const size_t count = seq.items.size();
    for (size_t n = 0; n < count; ++n) {
        // Going back visits later items first, so where two items share a property the earlier one
        // writes last and its value stands.
        detail::SequenceItem& item = seq.items[forwards ? n : count - 1 - n];
        if (item.generation == 0) {
            // A callback counts as reached a sliver early, like a tween's end.
            float early = item.time - kTimeSlack, late = item.time + kTimeSlack;
            // The start of the move is left out and its end counted, so a callback at 1 fires once
            // when 0.5 to 1 is followed by 1 to 1.5.
            bool crossed = forwards ? (early > from && early <= to) : (late >= to && late < from);
            if (callbacks && crossed && !Fire(item.callback, watch)) return false;
            continue;
        }
        TweenRecord* child = manager.Resolve(item.slot, item.generation);
        if (!child || TargetLost(*child)) continue;
        float local = to - item.time;
        // Items not reached yet are left alone (their start values are taken when they begin).
        if (!child->started && local < -kTimeSlack) continue;
        // An item already passed is clamped to its own end, and a started one still ahead goes
        // back to 0; if its time does not change, Goto returns early.
        Goto(*child, std::max(local, 0.0f), callbacks);
        if (!watch.Alive()) return false;
    }
    return true;
}

void TweenPlayer::Complete(TweenRecord& r) {
    if (r.state != RecordState::Alive || r.complete) return;
    // An endless tween finishes the loop it is in.
    if (r.loops < 0) r.loops = r.started ? r.loopIndex + 1 : 1;
    Goto(r, std::numeric_limits<float>::infinity(), true);
}

void TweenPlayer::Restart(TweenRecord& r, bool includeDelay) {
    if (r.state != RecordState::Alive) return;
    // `started` stays set, so start values are not captured again and OnStart does not fire a
    // second time.
    if (r.started) Goto(r, 0.0f, false);
    ++r.epoch;  // a jump in progress (this is called from its callback) stops here
    r.elapsed = includeDelay ? 0.0f : r.delay;
    r.loopIndex = r.completedLoops = 0;
    r.complete = false;
    // Set after the quiet Goto, which may leave the cursor at 0.
    r.cursor = -1.0f;
    r.playing = true;
}

}  // namespace Ombrix::Engine
