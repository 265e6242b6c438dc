#include "engine/platform/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ombrix::Engine {

std::optional<std::string> RegularFile::Read(const std::string& path, size_t maxBytes, std::string& error) {
    // Non-blocking, so that opening a FIFO with no writer returns at once; the type is checked on the
    // open descriptor, so the file cannot be swapped between the check and the read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error =
            errno == ENOENT ? "is missing" : std::string("cannot be opened (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "is not a regular file";
        return std::nullopt;
    }
    if (info.st_size < 0 || size_t(info.st_size) > maxBytes) {
        ::close(fd);
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(size_t(info.st_size));
    char buffer[1 << 16];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (bytes.size() + size_t(n) > maxBytes) {
            ::close(fd);
            error = "is larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace Ombrix::Engine
