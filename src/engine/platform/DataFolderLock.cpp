/*
 * Holds an exclusive flock through one descriptor kept in a process-wide static, where -1 means no
 * lock is held; closing that descriptor is what lets the lock go.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Ombrix::Engine {

namespace {
int& LockFd() {
    static int fd = -1;
    return fd;
}
}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    Release();
    const std::string path = folder + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = "cannot make the lock file '" + path + "': " + std::strerror(errno);
        return Result::Unavailable;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "another game is using the data folder '" + folder + "'";
            return Result::Busy;
        }
        error = "cannot lock '" + path + "': " + std::strerror(why);
        return Result::Unavailable;
    }
    LockFd() = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (LockFd() < 0) return;
    ::close(LockFd());
    LockFd() = -1;
}

}  // namespace Ombrix::Engine
