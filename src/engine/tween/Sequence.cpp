/*
 * Builds a sequence's timeline by editing its record: a list of items with start times, a total
 * duration and the start of the tween added last. Each building call first asks Building for the
 * record, and does nothing if there is none. Tweens then pass Joinable and are adopted in Place,
 * while callbacks and intervals touch only the sequence's own record. The duration doubles as the
 * append position.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace Ombrix::Engine {

using detail::kNoSlot;
using detail::SequenceItem;
using detail::TweenRecord;

namespace {
// Length of a tween on its sequence's timeline.
float Span(const TweenRecord& r) {
    // A delay of 0.5, a duration of 1 and 3 loops take 3.5 seconds; zero or negative loops count
    // as one.
    return r.delay + r.duration * float(std::max(r.loops, 1));
}
}  // namespace

TweenRecord* Sequence::Building(const char* what) const {
    TweenRecord* r = Record();
    // A dead handle is ignored without a warning.
    if (!r || !r->isSequence) return nullptr;
    if (r->started) {
        Log::Warning(FormatText("Sequence: {0} ignored, the sequence has already started", what));
        return nullptr;
    }
    return r;
}

// The refusals come before the adjustments at the end, so a refused tween keeps its settings.
TweenRecord* Sequence::Joinable(const Tween& tween, const char* what) const {
    auto& manager = TweenManager::Get();
    TweenRecord* c = tween.Record();
    if (!c) {
        Log::Warning(FormatText("Sequence: {0} of a tween that is no longer alive", what));
        return nullptr;
    }
    if (c->parent != kNoSlot) {
        Log::Warning(FormatText("Sequence: {0} of a tween that already belongs to a sequence", what));
        return nullptr;
    }
    if (c->started || c->elapsed > 0.0f) {
        Log::Warning(FormatText("Sequence: {0} of a tween that is already running", what));
        return nullptr;
    }
    // Nor the sequence itself, nor one that holds it.
    for (const TweenRecord* s = Record(); s; s = s->parent == kNoSlot ? nullptr : &manager.At(s->parent)) {
        // Walks up through the parents: if B is inside A, B.Append(A) meets A on the way and is
        // refused.
        if (s == c) {
            Log::Warning(FormatText("Sequence: {0} of a sequence into itself", what));
            return nullptr;
        }
    }
    if (c->loops < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        c->loops = 1;
    }
    // Span adds the duration as seconds, so the flag has to go; the number is kept, and a speed of
    // 5 becomes 5 seconds.
    if (c->speedBased) {
        Log::Warning("Sequence: a speed-based tween inside a sequence takes its speed as a duration");
        c->speedBased = false;
    }
    return c;
}

void Sequence::Place(TweenRecord& seq, float time, const Tween& tween, bool atFront) {
    TweenRecord* c = Joinable(tween, "adding");
    if (!c) return;
    TweenManager::Get().Adopt(*c, seq.slot);
    SequenceItem item;
    item.time = time;
    item.slot = c->slot;
    item.generation = c->generation;
    if (atFront) {
        seq.items.insert(seq.items.begin(), std::move(item));
    } else {
        seq.items.push_back(std::move(item));
    }
    // Only ever grows: in a 2 second timeline, a 3 second tween at 1 makes it 4, and a half-second
    // one at 1 leaves it at 2.
    seq.duration = std::max(seq.duration, time + Span(*c));
    seq.lastInsertTime = time;
}

// Trailing intervals count: after a 1 second tween and a 0.5 second interval, the next tween
// starts at 1.5.
Sequence& Sequence::Append(Tween tween) {
    if (TweenRecord* r = Building("Append")) Place(*r, r->duration, tween, false);
    return *this;
}

// Place writes the same start back, so several joins in a row all start together.
Sequence& Sequence::Join(Tween tween) {
    if (TweenRecord* r = Building("Join")) Place(*r, r->lastInsertTime, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (TweenRecord* r = Building("Insert")) Place(*r, std::max(time, 0.0f), tween, false);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    TweenRecord* r = Building("Prepend");
    if (!r) return *this;
    // Checked before anything moves, since a refusal inside Place would come after the other items
    // had shifted. The second check in Place stays quiet because this one has already settled
    // loops and speed.
    TweenRecord* c = Joinable(tween, "Prepend");
    if (!c) return *this;
    // Measured after Joinable, which may change the loops.
    float span = Span(*c);
    for (auto& item : r->items) item.time += span;
    r->duration += span;
    Place(*r, 0.0f, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* r = Building("AppendInterval")) r->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenRecord* r = Building("PrependInterval");
    if (!r) return *this;
    seconds = std::max(seconds, 0.0f);
    for (auto& item : r->items) item.time += seconds;
    r->duration += seconds;
    // Moved along with the items, so a following Join still lines up with the same tween.
    r->lastInsertTime += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // Building runs again in InsertCallback, but a refusal is reported here, under this name.
    if (TweenRecord* r = Building("AppendCallback")) InsertCallback(r->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    TweenRecord* r = Building("InsertCallback");
    // An empty callback is dropped before it can lengthen the timeline.
    if (!r || !callback) return *this;
    SequenceItem item;
    item.time = std::max(time, 0.0f);
    item.callback = std::move(callback);
    // A callback at 5 in a 3 second timeline stretches it to 5. The Join position stays, as only
    // tweens set it.
    r->duration = std::max(r->duration, item.time);
    // Items stay in the order they were added, which need not be time order.
    r->items.push_back(std::move(item));
    return *this;
}

}  // namespace Ombrix::Engine
