#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Ombrix::Engine {

// Reads whole files that must be ordinary files of a bounded size. A FIFO, a device or a folder is refused
// without blocking, and so is a file larger than the reader's cap.
class RegularFile {
public:
    // The bytes of `path`; nothing, with `error` saying why ("is missing", "is not a regular file",
    // "is larger than 1048576 bytes"), when it cannot be read.
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string& error);
};

}  // namespace Ombrix::Engine
