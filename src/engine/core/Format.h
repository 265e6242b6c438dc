/*
 * Builds message text from a pattern with numbered placeholders. FormatText turns every argument
 * into a string first, then copies the pattern once, putting those strings in place of the
 * placeholders.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace Ombrix::Engine {

namespace detail {
// String-like values are copied directly, so a char pointer must not be null; other types need a
// stream operator<<.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
}  // namespace detail

// Fills "{0}", "{1}", ... placeholders, the message format the game's logs use.
template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    // The empty first entry keeps the array valid with no arguments, so argument 0 sits at index
    // 1.
    std::string values[] = {std::string(), detail::ToText(args)...};
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + size_t(pattern[k] - '0');
                }
                // Anything else stays as written: "{}", "{x}", or "{2}" with two arguments.
                if (digits && index < sizeof...(Args)) {
                    out += values[index + 1];
                    // The loop's own increment then steps past the brace. Inserted text is not
                    // scanned again.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace Ombrix::Engine
