#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/TimerQueue.h"

namespace Ombrix::Engine {

class SceneObject;

// Runs every routine. Flat: each co_await returns here, and a routine resumes once its wait is over.
// Timed waits are parked by their end time and not looked at before the frame they are over in; only
// frame waits and conditions are visited every frame. Routines due in one frame resume in launch order.
class RoutineScheduler {
public:
    // Frame times are float sums; a timed wait that is due within this much counts as over.
    static constexpr double kTimeSlack = 1e-4;

    static RoutineScheduler& Get();

    // Runs `routine` at once up to its first wait; it belongs to `owner` and ends with it.
    RoutineHandle Start(SceneObject* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const SceneObject* owner);
    bool IsRunning(const RoutineHandle& handle) const;

    // Resumes routines whose frame or time waits are over (once per frame, after the updates).
    void RunFrame();
    // Resumes routines waiting for the physics step (after each fixed step).
    void RunFixedStep();
    // Ends every routine.
    void Clear();
    size_t Count() const;

private:
    struct Entry;
    // One suspension of an entry; stale once the entry has resumed since (or was stopped).
    struct Token {
        Entry* entry;
        uint64_t id;
        uint32_t wait;
    };
    struct Timer {
        double until;
        Entry* entry;
        uint32_t wait;
    };
    RoutineScheduler() = default;

    Entry* Find(uint64_t id) const;
    uint64_t Launch(SceneObject* owner, std::coroutine_handle<> handle, uint64_t parent);
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Kill(Entry& entry);
    bool Ready(const Entry& entry) const;
    void Park(Entry& entry);
    void TakeDue(TimerQueue<Timer>& timers, double now);
    static bool Live(const Token& token);
    static bool PushTimer(TimerQueue<Timer>& timers, const Timer& timer);
    void KillWithParents(Entry& entry);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;  // in launch order
    std::vector<Token> polled_;                    // frame waits and conditions, asked every frame
    std::vector<Token> fixed_;                     // waits for the next physics step
    TimerQueue<Timer> scaled_;                     // timed waits by their end
    TimerQueue<Timer> realtime_;
    size_t polledSorted_ = 0;   // polled_ is in launch order up to here
    std::vector<Token> walk_;   // what the current frame or fixed-step pass visits, in launch order
    std::vector<Token> asked_;  // the polled waits this frame asks
    std::vector<Token> spare_;
    std::vector<Token> merged_;  // the walk while it is merged
    std::vector<Timer> early_;   // due timers of routines that suspended this frame
    uint64_t nextId_ = 1;
    int depth_ = 0;           // resumes in progress; entries are swept only at depth 0
    size_t dead_ = 0;         // entries marked dead and not swept yet (never fewer than there are)
    size_t staleTimers_ = 0;  // timers of routines stopped while parked, dropped at the next sweep
};

}  // namespace Ombrix::Engine
