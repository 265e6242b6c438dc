#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Ombrix::Engine {

// The condition of a WaitUntil or WaitWhile, asked once a frame. A small lambda that only holds a pointer
// or two is kept in place and called directly; anything larger goes through std::function.
class WaitCondition {
public:
    WaitCondition() = default;
    WaitCondition(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, WaitCondition> &&
                                                std::is_invocable_r_v<bool, std::decay_t<F>&>>>
    WaitCondition(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            if (!f) return;
        } else if constexpr (std::is_same_v<Fn, std::function<bool()>>) {
            if (!f) return;
        }
        if constexpr (sizeof(Fn) <= sizeof(small_) && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn> &&
                      std::is_invocable_r_v<bool, const Fn&>) {
            ::new (static_cast<void*>(small_)) Fn(std::forward<F>(f));
            call_ = [](const WaitCondition& c) -> bool {
                return std::invoke(*std::launder(reinterpret_cast<const Fn*>(c.small_)));
            };
        } else {
            large_ = std::forward<F>(f);
            call_ = [](const WaitCondition& c) -> bool { return c.large_(); };
        }
    }

    explicit operator bool() const { return call_ != nullptr; }
    bool operator()() const { return call_(*this); }

private:
    bool (*call_)(const WaitCondition&) = nullptr;
    alignas(std::max_align_t) unsigned char small_[16] = {};
    std::function<bool()> large_;
};

}  // namespace Ombrix::Engine
