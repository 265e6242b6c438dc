// Included first in every file of the browser build: what the browser toolchain's libc++ 13 lacks of
// C++20. The desktop build never sees this.
#pragma once

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>
#include <type_traits>

namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    // The builtin also works in constant expressions, which a memcpy would not.
    return __builtin_bit_cast(To, from);
}

// A lock around the pointer: the page runs one thread, so the lock never waits.
template <class T>
struct atomic<shared_ptr<T>> {
    atomic() noexcept = default;
    atomic(shared_ptr<T> value) noexcept : value_(std::move(value)) {}
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;

    // The memory order is ignored, as the mutex already orders every access.
    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept {
        lock_guard lock(mutex_);
        return value_;
    }
    void store(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        lock_guard lock(mutex_);
        // The old pointer moves into the parameter, which outlives the lock. If this was the last
        // owner, the object is destroyed after the mutex is released, so its destructor may use
        // this atomic again without deadlock.
        value_.swap(value);
    }
    shared_ptr<T> exchange(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        lock_guard lock(mutex_);
        value_.swap(value);
        return value;
    }
    operator shared_ptr<T>() const noexcept { return load(); }
    void operator=(shared_ptr<T> value) noexcept { store(std::move(value)); }

private:
    // Mutable because load() is const but still has to lock.
    mutable mutex mutex_;
    shared_ptr<T> value_;
};

namespace web_compat {
// Shortest text that reads back as the same value.
template <class F>
to_chars_result ShortestFloat(char* first, char* last, F value, int maxDigits) {
    char buffer[64];
    int n = 0;
    // Tries one digit more each time until the text reads back equal: 0.25 fails as "0.2" and
    // stops at "0.25". A NaN never compares equal, so it runs through all the digits and keeps the
    // last text.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
        if (F(strtod(buffer, nullptr)) == value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    // Copies no terminator, so callers must use the returned end pointer.
    for (int i = 0; i < n; ++i) first[i] = buffer[i];
    return {first + n, errc()};
}

template <class F>
from_chars_result ParseFloat(const char* first, const char* last, F& value) {
    // strtod accepts what from_chars does not: leading spaces and a plus sign.
    if (first == last || *first == ' ' || *first == '+' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    char buffer[128];
    // The input range need not end in a null, which strtod requires, so the text is copied with
    // one byte kept for it.
    const size_t length = size_t(last - first) < sizeof buffer - 1 ? size_t(last - first) : sizeof buffer - 1;
    for (size_t i = 0; i < length; ++i) buffer[i] = first[i];
    buffer[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double parsed = strtod(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    // On both kinds of error, value keeps what the caller had in it.
    if (errno == ERANGE) return {first + (end - buffer), errc::result_out_of_range};
    value = F(parsed);
    return {first + (end - buffer), errc()};
}
}  // namespace web_compat

// 9 significant digits are enough for any float to survive the round trip, and 17 for any double.
inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_compat::ShortestFloat(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_compat::ShortestFloat(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_compat::ParseFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_compat::ParseFloat(first, last, value);
}

}  // namespace std
