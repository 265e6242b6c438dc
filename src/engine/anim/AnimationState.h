#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/anim/TrackEntry.h"

namespace Ombrix::Engine {

class Skeleton;

// Callbacks for every entry of a state (run after the entry's own callback).
struct AnimationStateListener {
    TrackEntry::Callback onStart;
    TrackEntry::Callback onComplete;
    TrackEntry::Callback onEnd;
    TrackEntry::EventCallback onEvent;
};

// Plays animations of one skeleton data on numbered tracks. Each track has a current entry and a queue;
// higher tracks are applied over lower ones. A new entry mixes in from the one it replaces over its mix
// duration. Update advances time and delivers callbacks; Apply poses a skeleton.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    // Swaps the data: every track is cleared first (end callbacks run). Mix settings made here stay.
    void SetData(std::shared_ptr<const SkeletonData> data);

    // Replaces the track's current entry (and drops its queue). Null, with a log, for a name the data lacks.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
    // Queues an entry after the last one of the track; it starts `delay` seconds after that one ends (a
    // looping one: at the end of the loop it is in when the entry is queued or becomes current). On an empty
    // track it starts after `delay` seconds.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation* animation, bool loop, float delay);
    // An entry with no keys: mixes the track out to what lies below it, then the track empties.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* GetCurrent(int track) const;
    // The track's current entry plays that animation.
    bool IsPlaying(int track, const std::string& name) const;
    int TrackCount() const { return int(tracks_.size()); }

    void Update(float deltaSeconds);
    // Poses the skeleton from its base pose and every track. False when no track has an entry.
    bool Apply(Skeleton& skeleton);
    // Update and Apply in one, for a state whose every track holds its last frame and whose last Apply
    // posed `skeleton` as it still is: only the clocks move, as Update moves them. False, with nothing
    // done, for any other state.
    bool AdvanceHeld(float deltaSeconds, const Skeleton& skeleton);
    // Every track is empty or holds its last frame: the pose stays as it is until something changes.
    bool Holds() const;
    // The clocks of a state that holds, moved as Update moves them (what AdvanceHeld does once it found the
    // pose unchanged).
    void AdvanceHeldClocks(float deltaSeconds);
    // AdvanceHeldClocks(deltas[i] * scale) for each of the `count` deltas in turn, to the bit, one clock at
    // a time.
    void AdvanceHeldClocksBy(const float* deltas, size_t count, float scale);
    // The time scales of the state and of every entry let the clocks only go forward (or stand): a pose that
    // holds keeps holding however long it is advanced.
    bool RunsForward() const;

    // Global speed of this state; entries have their own on top.
    float timeScale = 1.0f;
    float defaultMix = 0.0f;
    void SetMix(const std::string& from, const std::string& to, float seconds);
    // Mix for a pair: set here, else the data's pairs, else the default.
    float GetMix(const std::string& from, const std::string& to) const;

    int AddListener(AnimationStateListener listener);
    void RemoveListener(int id);

    static const Animation& EmptyAnimation();

private:
    enum class EventType { Start, Complete, End, Event };
    struct QueuedEvent {
        EventType type;
        std::shared_ptr<TrackEntry> entry;
        const AnimationEvent* event = nullptr;
        int loops = 0;  // completions so far, for Complete
    };
    using EntryPtr = std::shared_ptr<TrackEntry>;

    EntryPtr NewEntry(int track, const Animation* animation, bool loop, const TrackEntry* previous) const;
    EntryPtr& Track(int track);
    void SetCurrent(int track, EntryPtr entry);
    void EndEntry(const EntryPtr& entry);
    void EndQueue(EntryPtr first);
    void EndTrack(int track);
    void UpdateMixing(TrackEntry& to, float delta);
    void Advance(const EntryPtr& entry, float oldTime, float newTime);
    static bool Held(const TrackEntry& entry);
    static float EndOfPass(const TrackEntry& entry);
    void ComputePose(const TrackEntry& entry, const SkeletonPose& below, size_t depth);
    void Queue(EventType type, const EntryPtr& entry, const AnimationEvent* event = nullptr);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<EntryPtr> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::vector<std::pair<int, AnimationStateListener>> listeners_;
    int nextListenerId_ = 1;
    std::vector<QueuedEvent> events_;
    bool draining_ = false;
    std::vector<const AnimationEvent*> collected_;
    std::vector<SkeletonPose> scratch_;  // one pose per mixing depth, plus the accumulated pose

    // What the last Apply posed (kept in scratch_[0]), so that the same pose again (a held last frame, no
    // tracks) is not sampled anew. Valid while no track mixes.
    struct TrackKey {
        const Animation* animation = nullptr;
        float time = 0.0f;
        float alpha = 0.0f;
        bool operator==(const TrackKey& o) const;
    };
    bool PoseKey(std::vector<TrackKey>& out) const;
    std::vector<TrackKey> posedKey_, key_;
    const Skeleton* posed_ = nullptr;
    uint64_t posedStamp_ = 0;
    uint64_t posedBones_ = 0;  // the skeleton's count of outside bone writes when this state last posed it
};

}  // namespace Ombrix::Engine
