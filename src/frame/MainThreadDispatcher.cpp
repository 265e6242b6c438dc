/*
 * Both Enqueue overloads append to one static queue under its lock and then publish the new
 * length. Update reads that length first and, when it is not zero, drains from the front, wrapping
 * plain actions in a routine so both kinds start the same way.
 */
#include "frame/MainThreadDispatcher.h"

#include <utility>

#include "engine/core/SceneObject.h"

using Ombrix::Engine::Routine;

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    executionQueue.push_back(Item{std::move(action), Routine()});
    queuedCount.store(executionQueue.size(), std::memory_order_release);
}

void MainThreadDispatcher::Enqueue(Routine routine) {
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    executionQueue.push_back(Item{nullptr, std::move(routine)});
    queuedCount.store(executionQueue.size(), std::memory_order_release);
}

// The action is taken by value, so it lives in the coroutine's own frame and not in the queue
// item.
Routine MainThreadDispatcher::RunAction(std::function<void()> action) {
    if (action) action();
    co_return;
}

void MainThreadDispatcher::Update() {
    if (queuedCount.load(std::memory_order_acquire) == 0) return;
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    // An item that deactivates the dispatcher leaves the rest for a frame when it is active again.
    while (!executionQueue.empty() && sceneObject()->activeInHierarchy()) {
        // Taken off the queue before it starts, because a running item may enqueue and so change
        // the deque.
        Item item = std::move(executionQueue.front());
        executionQueue.pop_front();
        queuedCount.store(executionQueue.size(), std::memory_order_release);
        if (item.action) {
            StartRoutine(RunAction(std::move(item.action)));
        } else if (item.routine) {
            StartRoutine(std::move(item.routine));
        }
    }
}
