/*
 * Plays animations on numbered tracks, cross-fading from one entry to the next, and poses a
 * skeleton with the result. Update moves the clocks, starts queued entries and gathers events;
 * Apply then lays the current entries over the base pose, lower tracks first. Events wait in
 * events_ until Drain delivers them, so callbacks may change the tracks. An entry that has been
 * shown lives on as the mixingFrom_ of its successor until the mix ends. When nothing moves,
 * AdvanceHeld can stand in for Update and Apply.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Ombrix::Engine {

namespace {
// Entries mixing out at once, at the most (a new entry over a mix in progress keeps the older ones).
constexpr size_t kMaxMixDepth = 4;
// Complete callbacks delivered for one update at the most, however many loops it passed.
constexpr int kMaxCompletesPerUpdate = 64;
}  // namespace

// Built once and recognised by its address in NewEntry. It has no timelines and a duration of 0,
// so applying it leaves the pose beneath unchanged.
const Animation& AnimationState::EmptyAnimation() {
    static const Animation empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

// Null is replaced by empty data, so data_ needs no check later. The 6 scratch poses serve the
// accumulated result, a current entry and 4 entries mixing out under it.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
    defaultMix = data_->defaultMix;
    scratch_.resize(kMaxMixDepth + 2);
}

AnimationState::~AnimationState() = default;

// Entries point at animations found in the old data, so the tracks are ended while it is still
// held. Clearing posed_ makes the next Apply build a fresh pose.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    if (!data) return;
    ClearTracks();
    data_ = std::move(data);
    defaultMix = data_->defaultMix;
    posed_ = nullptr;
}

// Needs track >= 0, since a negative number would turn into a huge index. Growing the vector
// invalidates references returned earlier.
AnimationState::EntryPtr& AnimationState::Track(int track) {
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    return tracks_[size_t(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && size_t(track) < tracks_.size() ? tracks_[size_t(track)].get() : nullptr;
}

bool AnimationState::IsPlaying(int track, const std::string& name) const {
    TrackEntry* entry = GetCurrent(track);
    return entry && !entry->IsEmptyAnimation() && entry->animationName() == name;
}

void AnimationState::SetMix(const std::string& from, const std::string& to, float seconds) {
    mixes_[{from, to}] = std::max(0.0f, seconds);
}

float AnimationState::GetMix(const std::string& from, const std::string& to) const {
    if (auto it = mixes_.find({from, to}); it != mixes_.end()) return it->second;
    if (auto it = data_->mixes.find({from, to}); it != data_->mixes.end()) return it->second;
    return defaultMix;
}

int AnimationState::AddListener(AnimationStateListener listener) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AnimationState::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// A mix time is looked up only between two real animations; otherwise mixDuration keeps its
// initial value, which the calls for empty animations then overwrite.
AnimationState::EntryPtr AnimationState::NewEntry(int track, const Animation* animation, bool loop,
                                                  const TrackEntry* previous) const {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = animation;
    entry->trackIndex_ = track;
    entry->loop = loop;
    if (previous && !animation->name.empty() && animation != &EmptyAnimation() &&
        !previous->IsEmptyAnimation())
        entry->mixDuration = GetMix(previous->animationName(), animation->name);
    return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Warning(FormatText("Animation {0} was not found in {1}", name, data_->name));
        return nullptr;
    }
    return SetAnimation(track, animation, loop);
}

// The queue behind the old entry is taken off first, because SetCurrent would drop it without End
// events. Start is not sent here but by the next Update, so callbacks set on the returned entry
// are in time for it.
TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    if (!animation || track < 0) return nullptr;
    EntryPtr current = Track(track);
    EntryPtr entry = NewEntry(track, animation, loop, current.get());
    EntryPtr dropped = current ? std::move(current->next_) : nullptr;
    SetCurrent(track, entry);
    EndQueue(std::move(dropped));
    Drain();
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Warning(FormatText("Animation {0} was not found in {1}", name, data_->name));
        return nullptr;
    }
    return AddAnimation(track, animation, loop, delay);
}

// The start time is the end of the last entry's running pass plus delay, so a negative delay
// begins early. Only behind the current entry can it be worked out now; SetCurrent times entries
// further back when their turn nears.
TrackEntry* AnimationState::AddAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (!animation || track < 0) return nullptr;
    EntryPtr& current = Track(track);
    if (!current) {
        if (delay <= 0.0f) return SetAnimation(track, animation, loop);
        // Wait on an empty entry, which keys nothing.
        SetCurrent(track, NewEntry(track, &EmptyAnimation(), false, nullptr));
    }
    TrackEntry* last = current.get();
    while (last->next_) last = last->next_.get();
    EntryPtr entry = NewEntry(track, animation, loop, last);
    entry->delay_ = delay;
    if (last == current.get()) entry->startTime_ = std::max(0.0f, EndOfPass(*last) + delay);
    last->next_ = entry;
    Drain();
    return entry.get();
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    TrackEntry* entry = SetAnimation(track, &EmptyAnimation(), false);
    if (entry) entry->mixDuration = std::max(0.0f, mixDuration);
    return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntry* entry = AddAnimation(track, &EmptyAnimation(), false, delay);
    if (entry) entry->mixDuration = std::max(0.0f, mixDuration);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    EndTrack(track);
    Drain();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) EndTrack(int(i));
    Drain();
}

// Queues End for the current entry and those waiting behind it. Entries still mixing out had their
// End when they were replaced, so they are just let go.
void AnimationState::EndTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
    EntryPtr current = std::move(tracks_[size_t(track)]);
    EndEntry(current);
    EndQueue(std::move(current->next_));
    current->mixingFrom_.reset();
}

float AnimationState::EndOfPass(const TrackEntry& entry) {
    float duration = entry.Duration();
    if (duration <= 0.0f) return 0.0f;
    if (!entry.loop) return duration;
    // Track time of the next loop boundary: 3 s into a 2 s loop gives (1 + 1) * 2 = 4. Exactly on
    // a boundary it gives the following one, so 4 leads to 6.
    return (std::floor(std::max(0.0f, entry.trackTime_) / duration) + 1.0f) * duration;
}

void AnimationState::SetCurrent(int track, EntryPtr entry) {
    EntryPtr& slot = Track(track);
    EntryPtr previous = std::move(slot);
    if (previous) {
        EndEntry(previous);
        // An entry replaced before it was ever shown is not mixed from: its own mix source carries on.
        entry->mixingFrom_ = previous->updated_ ? previous : previous->mixingFrom_;
        if (!previous->updated_) entry->mixTime_ = previous->mixTime_;
        previous->next_.reset();
        // Keep the chain of entries mixing out short.
        TrackEntry* e = entry.get();
        // The walk goes four steps down from the new entry and cuts the source of the entry found
        // there, which leaves at most 4 mixing out. ComputePose has scratch poses for just that
        // many.
        for (size_t depth = 0; e && depth < kMaxMixDepth; ++depth) e = e->mixingFrom_.get();
        if (e) e->mixingFrom_.reset();
    }
    if (entry->next_) entry->next_->startTime_ = std::max(0.0f, EndOfPass(*entry) + entry->next_->delay_);
    slot = std::move(entry);
}

void AnimationState::EndEntry(const EntryPtr& entry) {
    if (entry->ended_) return;
    entry->ended_ = true;
    Queue(EventType::End, entry);
}

void AnimationState::EndQueue(EntryPtr first) {
    for (EntryPtr e = std::move(first); e; e = std::move(e->next_)) EndEntry(e);
}

// Works down the chain of entries mixing out. Their track clocks keep running, so the old motion
// continues during the fade, but Advance is not called for them, so they give no events or
// completions. mixTime_ ignores the entry's own timeScale.
void AnimationState::UpdateMixing(TrackEntry& to, float delta) {
    to.mixTime_ += delta;
    TrackEntry* from = to.mixingFrom_.get();
    if (!from) return;
    UpdateMixing(*from, delta);
    from->trackTime_ += delta * from->timeScale;
    if (to.mixTime_ >= to.mixDuration) to.mixingFrom_.reset();
}

// Queues the events and completions between two track times. CollectEvents leaves out the lower
// edge, so a first update or a new loop starts from -1 to include events at time 0. A 1 s loop
// going from 0.8 to 2.3 has 2 passes: the windows are 0.8..1, -1..1 and -1..0.3, with a completion
// after each of the first two.
void AnimationState::Advance(const EntryPtr& entry, float oldTime, float newTime) {
    const Animation& animation = *entry->animation_;
    float duration = animation.duration;
    bool first = !entry->updated_;
    entry->updated_ = true;
    auto events = [&](float from, float to) {
        collected_.clear();
        animation.CollectEvents(from, to, collected_);
        for (const AnimationEvent* e : collected_) Queue(EventType::Event, entry, e);
    };
    auto complete = [&](int loops) {
        Queue(EventType::Complete, entry);
        // The count travels with the event, since several completions may be queued before Drain
        // writes them to completedLoops_ one by one.
        events_.back().loops = loops;
    };
    if (entry->loop && duration > 0.0f) {
        float start = std::max(0.0f, oldTime);
        int passes = int(std::floor(newTime / duration) - std::floor(start / duration));
        float from = first ? -1.0f : std::fmod(start, duration);
        // Each loop passed: the rest of its events, then its completion. Past the cap, loops are counted and
        // only the last one is reported.
        for (int i = 0; i < passes; ++i) {
            if (i < kMaxCompletesPerUpdate) events(from, duration);
            from = -1.0f;
            ++entry->loopsPassed_;
            if (i + 1 < kMaxCompletesPerUpdate || i + 1 == passes) complete(entry->loopsPassed_);
        }
        events(from, std::fmod(std::max(0.0f, newTime), duration));
    } else {
        // Also the path of a looping animation with no length. Once the old time is past the end,
        // no window is left to collect, and loopsPassed_ lets the completion through just once.
        float from = first ? -1.0f : std::min(oldTime, duration);
        if (from < duration) events(from, std::min(newTime, duration));
        if (entry->loopsPassed_ == 0 && newTime >= duration) complete(++entry->loopsPassed_);
    }
}

// A one-shot entry past its end, its completion told, mixing from nothing and with nothing queued: an
// update only moves its clocks on (its pose stays the last frame's).
bool AnimationState::Held(const TrackEntry& entry) {
    return entry.updated_ && !entry.loop && entry.loopsPassed_ > 0 && !entry.mixingFrom_ && !entry.next_ &&
           !entry.IsEmptyAnimation() && entry.trackTime_ >= entry.animation_->duration;
}

// Start is queued before any other event of an entry, and callbacks wait for the Drain at the end,
// so they cannot alter tracks_ during the loop.
void AnimationState::Update(float deltaSeconds) {
    float delta = deltaSeconds * timeScale;
    for (size_t t = 0; t < tracks_.size(); ++t) {
        if (TrackEntry* held = tracks_[t].get(); held && Held(*held)) {
            held->mixTime_ += delta;
            held->trackTime_ += delta * held->timeScale;
            continue;
        }
        EntryPtr current = tracks_[t];
        if (!current) continue;
        if (!current->started_) {
            current->started_ = true;
            Queue(EventType::Start, current);
        }
        UpdateMixing(*current, delta);
        float oldTime = current->trackTime_;
        current->trackTime_ += delta * current->timeScale;
        Advance(current, oldTime, current->trackTime_);

        // Start queued entries whose time has come; what is left of the step goes to them.
        while (current->next_ && current->trackTime_ >= current->next_->startTime_) {
            EntryPtr next = current->next_;
            // Track time past the start is turned back into seconds before the entry's scale: at
            // timeScale 2, with the clock at 5 and the start at 4, 0.5 s is left for the next
            // entry.
            float left = current->timeScale > 0.0f
                             ? (current->trackTime_ - next->startTime_) / current->timeScale
                             : 0.0f;
            current->next_.reset();
            // Queues End of the old entry ahead of Start of the new one and times the entry behind
            // it, so one long step can run through several queued entries.
            SetCurrent(int(t), next);
            next->started_ = true;
            Queue(EventType::Start, next);
            next->mixTime_ = left;
            next->trackTime_ = left * next->timeScale;
            Advance(next, 0.0f, next->trackTime_);
            if (next->mixingFrom_ && next->mixTime_ >= next->mixDuration) next->mixingFrom_.reset();
            current = next;
        }

        // A finished empty entry leaves the track empty.
        if (current->IsEmptyAnimation() && !current->mixingFrom_ && !current->next_) {
            EndEntry(current);
            tracks_[t].reset();
        }
    }
    Drain();
}

// Poses the entry over a copy of what the lower tracks gave. The entry it mixes from is posed over
// the same base, one scratch pose further on, and the two are blended: 0.1 s into a 0.4 s mix,
// alpha is 0.25. The pose passed as below must not be one written here; Apply passes scratch_[0].
void AnimationState::ComputePose(const TrackEntry& entry, const SkeletonPose& below, size_t depth) {
    SkeletonPose& out = scratch_[depth + 1];
    out.bones.assign(below.bones.begin(), below.bones.end());
    out.slots.assign(below.slots.begin(), below.slots.end());
    entry.animation_->Apply(out, *data_, entry.AnimationTime());
    const TrackEntry* from = entry.mixingFrom_.get();
    if (from && entry.mixDuration > 0.0f && entry.mixTime_ < entry.mixDuration &&
        depth + 2 < scratch_.size()) {
        ComputePose(*from, below, depth + 1);
        float alpha = std::clamp(entry.mixTime_ / entry.mixDuration, 0.0f, 1.0f);
        SkeletonPose::Mix(scratch_[depth + 2], out, alpha, out);
    }
}

// Compared bit by bit, so a NaN equals itself and 0.0 differs from -0.0: only identical inputs
// count as the same pose.
bool AnimationState::TrackKey::operator==(const TrackKey& o) const {
    return animation == o.animation && std::bit_cast<uint32_t>(time) == std::bit_cast<uint32_t>(o.time) &&
           std::bit_cast<uint32_t>(alpha) == std::bit_cast<uint32_t>(o.alpha);
}

// What the pose depends on besides the skeleton's base pose, per track; false while an entry mixes.
bool AnimationState::PoseKey(std::vector<TrackKey>& out) const {
    out.clear();
    for (const EntryPtr& entry : tracks_) {
        if (!entry) {
            out.push_back({});
            continue;
        }
        if (entry->mixingFrom_ && entry->mixDuration > 0.0f && entry->mixTime_ < entry->mixDuration)
            return false;
        out.push_back({entry->animation_, entry->AnimationTime(), std::clamp(entry->alpha, 0.0f, 1.0f)});
    }
    return true;
}

bool AnimationState::Apply(Skeleton& skeleton) {
    bool any = std::any_of(tracks_.begin(), tracks_.end(), [](const EntryPtr& e) { return e != nullptr; });
    SkeletonPose& accumulated = scratch_[0];
    bool keyed = PoseKey(key_);
    // The same pose on a skeleton that shows it still: only the bones may have been moved since.
    if (keyed && posed_ == &skeleton && posedStamp_ == skeleton.poseStamp_ && key_ == posedKey_) {
        // scratch_[0] still holds the pose last applied, because only the full path below writes
        // to it.
        if (posedBones_ != skeleton.bonesWritten_) skeleton.ApplyBones(accumulated);
        posedBones_ = skeleton.bonesWritten_;
        return any;
    }
    skeleton.GetBasePose(accumulated);
    for (const EntryPtr& entry : tracks_) {
        if (!entry) continue;
        ComputePose(*entry, accumulated, 0);
        SkeletonPose::Mix(accumulated, scratch_[1], std::clamp(entry->alpha, 0.0f, 1.0f), accumulated);
    }
    skeleton.ApplyPose(accumulated);
    // While an entry mixes, posed_ stays null, which turns off both the shortcut above and
    // AdvanceHeld, so the incomplete key is never compared. The stamps are read after ApplyPose,
    // so changes it makes are not taken for outside ones.
    posed_ = keyed ? &skeleton : nullptr;
    posedStamp_ = skeleton.poseStamp_;
    posedBones_ = skeleton.bonesWritten_;
    std::swap(posedKey_, key_);
    return any;
}

// Does the work of Update and Apply when only the clocks would change. The skeleton must still
// show the last pose, no events may be waiting, and each entry must be held and match its key,
// which catches a changed alpha. On false nothing has been touched, and the normal path is still
// to be taken.
bool AnimationState::AdvanceHeld(float deltaSeconds, const Skeleton& skeleton) {
    if (posed_ != &skeleton || posedStamp_ != skeleton.poseStamp_ || posedBones_ != skeleton.bonesWritten_ ||
        posedKey_.size() != tracks_.size() || draining_ || !events_.empty())
        return false;
    for (size_t t = 0; t < tracks_.size(); ++t) {
        const TrackEntry* entry = tracks_[t].get();
        TrackKey key;
        if (entry) {
            if (!Held(*entry)) return false;
            key = {entry->animation_, entry->AnimationTime(), std::clamp(entry->alpha, 0.0f, 1.0f)};
        }
        if (!(key == posedKey_[t])) return false;
    }
    AdvanceHeldClocks(deltaSeconds);
    return true;
}

void AnimationState::AdvanceHeldClocks(float deltaSeconds) {
    float delta = deltaSeconds * timeScale;
    for (const EntryPtr& held : tracks_) {
        if (!held) continue;
        held->mixTime_ += delta;
        held->trackTime_ += delta * held->timeScale;
    }
}

// Equals one AdvanceHeldClocks call per step, each with deltas[i] * scale. The steps are added
// singly, not as a total, so that float rounding comes out the same.
void AnimationState::AdvanceHeldClocksBy(const float* deltas, size_t count, float scale) {
    // Each clock only ever adds its own terms, so clock by clock gives the same sums as delta by delta.
    const float stateScale = timeScale;
    for (const EntryPtr& held : tracks_) {
        if (!held) continue;
        const float entryScale = held->timeScale;
        float mix = held->mixTime_, track = held->trackTime_;
        for (size_t i = 0; i < count; ++i) {
            float delta = deltas[i] * scale * stateScale;
            mix += delta;
            track += delta * entryScale;
        }
        held->mixTime_ = mix;
        held->trackTime_ = track;
    }
}

// With this true and steps of zero or more, no track clock runs back, so a held entry cannot drop
// below its end again.
bool AnimationState::RunsForward() const {
    return timeScale >= 0.0f && std::all_of(tracks_.begin(), tracks_.end(), [](const EntryPtr& entry) {
               return !entry || entry->timeScale >= 0.0f;
           });
}

// True also with no tracks or only empty ones. Unlike AdvanceHeld, it does not ask whether a
// skeleton still shows the pose.
bool AnimationState::Holds() const {
    return !draining_ && std::all_of(tracks_.begin(), tracks_.end(),
                                     [](const EntryPtr& entry) { return !entry || Held(*entry); });
}

void AnimationState::Queue(EventType type, const EntryPtr& entry, const AnimationEvent* event) {
    events_.push_back({type, entry, event});
}

// A call made from inside a callback returns at once; the outer loop re-reads the size and
// delivers what was added. For each event the entry's own callback runs before the listeners.
void AnimationState::Drain() {
    if (draining_) return;
    draining_ = true;
    // Callbacks may set animations, which queue more events; they are delivered in the same pass.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Copied, because a callback may queue more events and move the vector's storage.
        QueuedEvent e = events_[i];
        TrackEntry& entry = *e.entry;
        switch (e.type) {
            case EventType::Start:
                if (entry.onStart) entry.onStart(entry);
                break;
            case EventType::Complete:
                entry.completedLoops_ = e.loops;
                if (entry.onComplete) entry.onComplete(entry);
                break;
            case EventType::End:
                if (entry.onEnd) entry.onEnd(entry);
                break;
            case EventType::Event:
                if (entry.onEvent) entry.onEvent(entry, *e.event);
                break;
        }
        if (listeners_.empty()) continue;
        // The copy lets a callback add or remove listeners: one removed during an event still gets
        // that event, and one added hears from the next on.
        auto listeners = listeners_;
        for (auto& [id, l] : listeners) {
            switch (e.type) {
                case EventType::Start:
                    if (l.onStart) l.onStart(entry);
                    break;
                case EventType::Complete:
                    if (l.onComplete) l.onComplete(entry);
                    break;
                case EventType::End:
                    if (l.onEnd) l.onEnd(entry);
                    break;
                case EventType::Event:
                    if (l.onEvent) l.onEvent(entry, *e.event);
                    break;
            }
        }
    }
    events_.clear();
    draining_ = false;
}

}  // namespace Ombrix::Engine
