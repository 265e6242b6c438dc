#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/routine/Routine.h"
#include "frame/SingletonComponent.h"

// Runs on the main thread the callbacks that arrive on other threads. Enqueue from any thread; every frame
// the dispatcher's Update starts each queued item, in arrival order, as a routine on its own object.
class MainThreadDispatcher : public Ombrix::SingletonComponent<MainThreadDispatcher> {
public:
    // Runs `action` at once when drained.
    static void Enqueue(std::function<void()> action);
    // Starts `routine` when drained; it may wait across frames.
    static void Enqueue(Ombrix::Engine::Routine routine);

    void Update() override;

private:
    struct Item {
        std::function<void()> action;
        Ombrix::Engine::Routine routine;
    };

    static Ombrix::Engine::Routine RunAction(std::function<void()> action);

    // The queue and its lock, shared by all threads. Held for each enqueue and for the whole of a drain;
    // recursive, so an item may enqueue another from the main thread.
    static inline std::deque<Item> executionQueue;
    static inline std::recursive_mutex queueLock;
    // The queue's length as last set under the lock, so that a frame with nothing queued takes no lock.
    static inline std::atomic<std::size_t> queuedCount{0};
};
