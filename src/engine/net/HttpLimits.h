#pragma once

#include <httplib.h>

#include <chrono>

namespace Ombrix::Engine {

// One time limit for connecting, reading and writing, and no redirect followed by the library: the callers
// check every address themselves.
inline void LimitClient(httplib::Client& client, float seconds) {
    const auto limit =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<float>(seconds));
    client.set_connection_timeout(limit);
    client.set_read_timeout(limit);
    client.set_write_timeout(limit);
    client.set_follow_location(false);
}

}  // namespace Ombrix::Engine
