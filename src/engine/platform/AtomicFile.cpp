/*
 * Replaces a file so that readers find either the old content or the new: the bytes go to a
 * temporary in the same folder, are synced and renamed over the target, and the folder is synced
 * last. Replace does all of this, while ReplaceUnsynced leaves the folder to a later SyncFolderOf.
 * ReadAll loads a regular file up to a size limit, and RemoveLeftover deletes temporaries that
 * interrupted writes left behind. Shared atomic hooks let tests fail a step, kill the process at
 * it or turn disk syncs off.
 */
#include "engine/platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace Ombrix::Engine {

namespace {
// Read by the save writer's thread too.
std::atomic<AtomicFile::Step> injectedStep{AtomicFile::Step::None};
// The errno value that the failing step reports.
std::atomic<int> injectedError{0};
// SIGKILL cannot be caught, so no cleanup runs and the temporary stays, as after a real crash.
std::atomic<AtomicFile::Step> crashStep{AtomicFile::Step::None};
// When off, both fsync calls are skipped; writing and renaming go on as usual.
std::atomic<bool> diskSyncs{true};

// Sets errno and returns true when the test hook makes this step fail; dies when it makes it crash.
bool Injected(AtomicFile::Step step) {
    if (crashStep == step) ::raise(SIGKILL);
    if (injectedStep != step) return false;
    errno = injectedError;
    return true;
}

// The error number is passed by value, so building the message cannot change it.
std::string Reason(const char* what, const std::string& path, int errorNumber) {
    return std::string(what) + " '" + path + "' failed: " + std::strerror(errorNumber);
}

// "/data/save.json" gives "/data", "/save.json" gives "/", and "save.json" gives ".".
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteFully(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    if (crashStep == AtomicFile::Step::Write) {
        // A crash in the middle of the content.
        if (::write(fd, data, left / 2) < 0) return false;
        ::raise(SIGKILL);
    }
    while (left > 0) {
        if (Injected(AtomicFile::Step::Write)) return false;
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next pass sends the
        // remaining 6. An interrupted call wrote nothing and is simply repeated.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= size_t(n);
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    if (Injected(AtomicFile::Step::SyncFolder)) return false;
    if (!diskSyncs) return true;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int result = ::fsync(fd);
    // close may overwrite errno, which the caller needs for its message.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return result == 0;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

std::string AtomicFile::TemporaryPathOf(const std::string& path) {
    // The process id keeps two processes from writing to one temporary, and lets RemoveLeftover
    // tell whether the writer still runs.
    return path + ".tmp." + std::to_string(::getpid());
}

bool AtomicFile::Replace(const std::string& path, std::string_view bytes, std::string* error) {
    // When only the folder sync fails the result is false, although the new content is already in
    // place.
    return ReplaceUnsynced(path, bytes, error) && SyncFolderOf(path, error);
}

bool AtomicFile::ReplaceUnsynced(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string temporary = TemporaryPathOf(path);
    int fd =
        Injected(Step::Open) ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, Reason("Creating", temporary, errno));
        return false;
    }
    bool ok = WriteFully(fd, bytes);
    if (!ok) {
        // The content is synced before the rename; otherwise a power loss could leave the new name
        // on incomplete data.
        SetError(error, Reason("Writing", temporary, errno));
    } else if (Injected(Step::Sync) || (diskSyncs && ::fsync(fd) != 0)) {
        ok = false;
        SetError(error, Reason("Syncing", temporary, errno));
    }
    // Closes after a failure too, but then keeps the first error's message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, Reason("Closing", temporary, errno));
    }
    // rename swaps the name in one step within a file system, which the shared folder provides.
    // Until it succeeds the target is untouched.
    if (ok && (Injected(Step::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0)) {
        ok = false;
        SetError(error, Reason("Renaming over", path, errno));
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

bool AtomicFile::SyncFolderOf(const std::string& path, std::string* error) {
    // The new content is in place; without the folder sync the rename might not survive a power loss.
    const std::string folder = FolderOf(path);
    if (!SyncFolder(folder)) {
        SetError(error, Reason("Syncing folder", folder, errno));
        return false;
    }
    return true;
}

// Missing is kept apart from Failed, so that a caller can tell an absent file from an unreadable
// one; `error` is not written for Missing. Unless the result is Ok, `bytes` ends up empty.
AtomicFile::ReadResult AtomicFile::ReadAll(const std::string& path, std::string& bytes, std::string* error,
                                           size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that a FIFO does not wait for a writer before fstat can tell what it is.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // No such file, or a folder on the way that is not a folder: the file cannot exist.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        SetError(error, Reason("Opening", path, errno));
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        SetError(error, Reason("Examining", path, errno));
        ::close(fd);
        return ReadResult::Failed;
    }
    if (S_ISDIR(info.st_mode)) {
        // fstat succeeded and set no errno, so the reason is given directly.
        SetError(error, Reason("Reading", path, EISDIR));
        ::close(fd);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        SetError(error, "'" + path + "' is not a regular file (" +
                            (S_ISFIFO(info.st_mode)                           ? "a FIFO"
                             : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                                              : "a special file") +
                            ")");
        ::close(fd);
        return ReadResult::Failed;
    }
    auto tooLarge = [&] {
        SetError(error, "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes");
        ::close(fd);
        bytes.clear();
        return ReadResult::Failed;
    };
    // The limit is inclusive: a file of exactly maxBytes is read. Checking here avoids reserving
    // memory for one that is too large.
    if (uint64_t(info.st_size) > maxBytes) return tooLarge();
    bytes.reserve(size_t(info.st_size));
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, Reason("Reading", path, errno));
            ::close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (bytes.size() + size_t(n) > maxBytes) return tooLarge();
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

// Returns true when at least one file was deleted. This process's own temporary goes without a
// check, so the call must not overlap a write to the same path.
bool AtomicFile::RemoveLeftover(const std::string& path) {
    bool removed = ::unlink(TemporaryPathOf(path).c_str()) == 0;
    removed |= ::unlink((path + ".tmp").c_str()) == 0;
    // Those of processes that have ended.
    const std::string folder = FolderOf(path);
    // For "/data/save.json" the prefix is "save.json.tmp.", and what follows it should be a
    // process id.
    const std::string prefix =
        path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1) + ".tmp.";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return removed;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        std::string_view digits = name.substr(prefix.size());
        long pid = 0;
        bool number = digits.size() <= 9;
        for (char c : digits) {
            if (c < '0' || c > '9') number = false;
            pid = pid * 10 + (c - '0');
        }
        // Names such as "save.json.tmp.old" are left alone. Zero must not reach kill, where it
        // means the caller's own process group.
        if (!number || pid <= 0) continue;
        // Signal 0 only tests whether the process exists. Just ESRCH proves that it has ended;
        // EPERM, for one, means it runs under another user.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        removed |= ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0;
    }
    ::closedir(dir);
    return removed;
}

void AtomicFile::SetDiskSyncs(bool on) {
    diskSyncs = on;
}

bool AtomicFile::DiskSyncs() {
    return diskSyncs;
}

void AtomicFile::InjectFailure(Step step, int errorNumber) {
    injectedStep = step;
    injectedError = errorNumber;
}

void AtomicFile::InjectCrash(Step step) {
    crashStep = step;
}

void AtomicFile::ClearInjectedFailure() {
    // Clears both hooks; the SetDiskSyncs switch stays as it is.
    InjectFailure(Step::None, 0);
    InjectCrash(Step::None);
}

}  // namespace Ombrix::Engine
