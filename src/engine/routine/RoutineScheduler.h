#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace Ombrix::Engine {

class SceneObject;

// Runs every routine. Flat: each co_await returns here, and a routine resumes once its wait is over.
class RoutineScheduler {
public:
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
    RoutineScheduler() = default;

    Entry* Find(uint64_t id) const;
    uint64_t Launch(SceneObject* owner, std::coroutine_handle<> handle, uint64_t parent);
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Kill(Entry& entry);
    bool Ready(const Entry& entry) const;
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;  // in launch order
    std::vector<uint64_t> walk_;                   // ids to visit in the current frame or fixed-step pass
    uint64_t nextId_ = 1;
    int depth_ = 0;    // resumes in progress; entries are swept only at depth 0
    size_t dead_ = 0;  // entries marked dead and not swept yet (never fewer than there are)
};

}  // namespace Ombrix::Engine
