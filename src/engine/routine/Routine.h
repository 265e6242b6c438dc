#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>
#include <variant>

#include "engine/routine/WaitCondition.h"

namespace Ombrix::Engine {

// Waits a routine can co_await. Each names its clock.
struct WaitForSeconds {  // scaled game time
    float seconds;
};
struct WaitForSecondsRealtime {  // unscaled time
    float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    WaitCondition predicate;
};
struct WaitWhile {
    WaitCondition predicate;
};

class Routine;

namespace detail {
struct ChildWait {
    std::coroutine_handle<> child;
};
using RoutineWait = std::variant<std::monostate, WaitForSeconds, WaitForSecondsRealtime, NextFrame,
                                 WaitForFixedUpdate, WaitUntil, WaitWhile, ChildWait>;

struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
}  // namespace detail

// The return type of a coroutine function that the scheduler runs:
//   Routine Blink(Ref<SceneObject> target) { co_await WaitForSeconds{0.5f}; ... }
// Started through Component::StartRoutine; `co_await Other(...)` runs another routine to its end first.
// Pass arguments by value: a routine outlives the call that started it.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineWait wait;
        bool failed = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        template <class W>
        detail::WaitAwaiter await_transform(W w) {
            wait = std::move(w);
            return {};
        }
        detail::WaitAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// Names one started routine; stays valid (reading as not running) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    bool IsRunning() const;
    void Stop();
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    uint64_t id_ = 0;
};

}  // namespace Ombrix::Engine
