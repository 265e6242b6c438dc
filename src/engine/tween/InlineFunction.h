/*
 * Stores a callable of any suitable type in a fixed buffer, next to a pointer to a static table of
 * functions that know its real type. The constructor chooses between the inline and the heap
 * table; from then on calls, moves and destruction go through ops_ without knowing the type. A
 * null ops_ is the only sign of emptiness, so it must change together with the buffer's content.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Ombrix::Engine {

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
}  // namespace detail

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

// A move-only callable that keeps small callables (a lambda with a few captures) inside itself, so that
// storing one allocates nothing; larger ones go to the heap. Empty when default-made or made from an empty
// std::function or a null function pointer.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    // InlineFunction itself is ruled out so that a plain lvalue meets the deleted copy constructor
    // instead of being wrapped in another layer.
    template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>)
        InlineFunction(F&& f) {
        if constexpr (detail::IsStdFunction<D>::value || std::is_pointer_v<D> ||
                      std::is_member_pointer_v<D>) {
            // Leaves ops_ null, so an empty std::function tests false here too instead of throwing
            // when called.
            if (!f) return;
        }
        if constexpr (kFitsInline<D>) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(f)));
            ops_ = &kHeapOps<D>;
        }
    }

    // ops_ is already null from its initializer, as TakeFrom requires.
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this test, a self-move would destroy the callable and leave the object empty.
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    void Reset() noexcept {
        if (ops_) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }
    explicit operator bool() const noexcept { return ops_ != nullptr; }
    // True when the callable lives on the heap (too big or not nothrow-movable).
    bool IsOnHeap() const noexcept { return ops_ && ops_->onHeap; }

    // Const, yet the callable is invoked as non-const, so a mutable lambda can change its
    // captures. The object must not be empty: ops_ is used unchecked.
    R operator()(Args... args) const {
        return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        // Also ends the life of the source, so the caller only has to clear the source's ops_.
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void*) noexcept;
        bool onHeap;
    };

    // A type whose move may throw goes to the heap, where moving just copies a pointer; this is
    // what lets the moves be noexcept. With 8-byte pointers, a lambda capturing six of them fills
    // the default 48 bytes and a seventh sends it to the heap.
    template <class D>
    static constexpr bool kFitsInline =
        sizeof(D) <= Capacity &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static constexpr Ops kInlineOps = {
        [](void* s, Args&&... a) -> R { return std::invoke(*static_cast<D*>(s), std::forward<Args>(a)...); },
        [](void* to, void* from) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* s) noexcept { static_cast<D*>(s)->~D(); }, false};

    template <class D>
    static constexpr Ops kHeapOps = {
        [](void* s, Args&&... a) -> R {
            return std::invoke(**static_cast<D**>(s), std::forward<Args>(a)...);
        },
        [](void* to, void* from) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
        [](void* s) noexcept { delete *static_cast<D**>(s); }, true};

    // Expects this object to be empty: a callable still held would be overwritten without being
    // destroyed.
    void TakeFrom(InlineFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(storage_, other.storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    // Holds the callable or, for the heap form, a pointer to it. Its bytes mean nothing while ops_
    // is null.
    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace Ombrix::Engine
