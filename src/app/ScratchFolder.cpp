/*
 * Picks a base for throwaway folders and makes uniquely named ones there.
 */
#include "app/ScratchFolder.h"

#include <unistd.h>

#include <cstdlib>

std::filesystem::path ScratchFolder::Base() {
    std::error_code error;
    const char* tmpdir = std::getenv("TMPDIR");
    if ((!tmpdir || !*tmpdir) && std::filesystem::is_directory("/dev/shm", error) &&
        access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    auto base = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : base;
}

std::string ScratchFolder::Make(const std::string& prefix) {
    std::string pattern = (Base() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so on success the pattern itself is the new folder's
    // path.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}
