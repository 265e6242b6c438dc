#pragma once

#include <cstdint>
#include <string>

namespace Ombrix::Engine {

// Keeps every log line, whatever stderr shows, in a file: "[time] [level] text". When the file would grow
// past the limit it becomes "<name>.1" (replacing the older one) and a new file starts, so two files are
// kept at most.
class LogFile {
public:
    static constexpr int64_t kDefaultLimitBytes = 1 << 20;

    // Starts writing to `path` (appending), making its folder. False, with the reason, when it cannot.
    static bool Open(const std::string& path, std::string& error, int64_t limitBytes = kDefaultLimitBytes);
    static void Close();
    static bool IsOpen();
    static const std::string& path();
};

}  // namespace Ombrix::Engine
