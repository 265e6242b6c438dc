#pragma once

#include <string>
#include <string_view>

namespace Ombrix::Engine {

// Opens web links in the system's browser. Only https addresses are handed over; anything else (another
// scheme, a blank host, spaces or control characters) is refused and logged. A headless run logs the link
// instead of opening it.
class UrlOpener {
public:
    // "https://" (any case) followed by a host and no whitespace or control characters, at most 2048 long.
    static bool IsHttpsLink(std::string_view url);
    // True when the link was handed to the system (or logged, headless).
    static bool Open(const std::string& url);
};

}  // namespace Ombrix::Engine
