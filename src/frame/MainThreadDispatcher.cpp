#include "frame/MainThreadDispatcher.h"

#include <utility>

#include "engine/core/SceneObject.h"

using Ombrix::Engine::Routine;

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    executionQueue.push_back(Item{std::move(action), Routine()});
}

void MainThreadDispatcher::Enqueue(Routine routine) {
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    executionQueue.push_back(Item{nullptr, std::move(routine)});
}

Routine MainThreadDispatcher::RunAction(std::function<void()> action) {
    if (action) action();
    co_return;
}

void MainThreadDispatcher::Update() {
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    // An item that deactivates the dispatcher leaves the rest for a frame when it is active again.
    while (!executionQueue.empty() && sceneObject()->activeInHierarchy()) {
        Item item = std::move(executionQueue.front());
        executionQueue.pop_front();
        if (item.action) {
            StartRoutine(RunAction(std::move(item.action)));
        } else if (item.routine) {
            StartRoutine(std::move(item.routine));
        }
    }
}
