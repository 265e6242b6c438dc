/*
 * Turns an event into one JSON line and appends it to a file in the data folder, keeping the
 * descriptor open between lines. Append builds the line and hands it to AppendLine, which opens
 * the file again when the path changed or the file was removed, and trims a torn last line before
 * it writes. The size remembered in end_ tells whether the file was changed since the last write;
 * a mismatch triggers the check. A failed write closes the file, so the next append starts with a
 * fresh open.
 */
#include "engine/platform/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PageStorage.h"
#include "engine/platform/WallClock.h"

namespace Ombrix::Engine {

EventLog::EventLog(std::string fileName) : fileName_(std::move(fileName)) {}

EventLog::~EventLog() {
    Close();
}

// The source is left with -1 as its descriptor, so its destructor does not close the file this log
// now owns.
EventLog::EventLog(EventLog&& other) noexcept
    : fileName_(std::move(other.fileName_)),
      failureLogged_(other.failureLogged_),
      fd_(std::exchange(other.fd_, -1)),
      openPath_(std::move(other.openPath_)),
      end_(std::exchange(other.end_, -1)) {}

EventLog& EventLog::operator=(EventLog&& other) noexcept {
    if (this != &other) {
        // The file held so far is closed first; its descriptor would leak once fd_ is overwritten.
        Close();
        fileName_ = std::move(other.fileName_);
        failureLogged_ = other.failureLogged_;
        fd_ = std::exchange(other.fd_, -1);
        openPath_ = std::move(other.openPath_);
        end_ = std::exchange(other.end_, -1);
    }
    return *this;
}

std::string EventLog::Path() const {
    const std::string& folder = DataFolder::Path();
    if (folder.empty()) return {};
    return folder + "/" + fileName_;
}

std::string EventLog::TimeStamp() {
    char buffer[48];
    if (WallClock::IsFixed() || !Engine::IsHeadless()) {
        // To the nearest millisecond, so float noise of the frame clock does not show.
        constexpr int64_t kTicksPerMilli = WallClock::kTicksPerSecond / 1000;
        // Adding half a millisecond before the integer division rounds to the nearest one: 3.2496
        // s becomes 3.250 s, where plain division would give 3.249 s.
        int64_t ticks = (WallClock::LocalTicks() + kTicksPerMilli / 2) / kTicksPerMilli * kTicksPerMilli;
        int millis = int((ticks % WallClock::kTicksPerSecond) / (WallClock::kTicksPerSecond / 1000));
        std::snprintf(buffer, sizeof buffer, "%s.%03d", WallClock::Format(ticks).c_str(), millis);
    } else {
        std::snprintf(buffer, sizeof buffer, "t+%.3f", Time::unscaledTimeAsDouble);
    }
    return buffer;
}

void EventLog::Append(const std::string& name, const Params& params) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : params) {
        nlohmann::json v;
        if (auto* text = std::get_if<std::string>(&value)) {
            v = *text;
        } else if (auto* whole = std::get_if<int64_t>(&value)) {
            v = *whole;
        } else {
            double d = std::get<double>(value);
            // JSON has no infinities or NaN.
            v = std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(nullptr);
        }
        list.push_back(nlohmann::json::array({key, v}));
    }
    nlohmann::json line = {{"name", name}, {"params", list}, {"time", TimeStamp()}};

    std::string path = Path();
    // The replace handler puts the replacement character in place of invalid UTF-8; the default
    // handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::string error;
    if (path.empty() || !AppendLine(path, text, error)) {
        if (!failureLogged_)
            Log::Warning("EventLog: cannot write " + (path.empty() ? fileName_ : path) + "; events dropped" +
                         (error.empty() ? "" : " (" + error + ")"));
        failureLogged_ = true;
        return;
    }
    PageStorage::PersistSoon();
}

bool EventLog::AppendLine(const std::string& path, const std::string& line, std::string& error) {
    if (fd_ >= 0 && path != openPath_) Close();
    struct stat info {};
    // A link count of zero means the open file has lost its last name. Writes would still succeed
    // but end up in a file that no path reaches, so it is closed and made anew.
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || info.st_nlink == 0)) Close();  // removed meanwhile
    if (fd_ < 0) {
        if (!Open(path, error)) return false;
        if (::fstat(fd_, &info) != 0) {
            error = std::strerror(errno);
            Close();
            return false;
        }
    }
    off_t end = info.st_size;
    if (end != end_) {
        // Changed by someone else (or just opened): its last line may be torn.
        if (!CutTornLine(end, error)) {
            Close();
            return false;
        }
        end = end_;
    }
    // The whole line in one write; a short one is taken back, so no torn line stays.
    ssize_t n;
    do {
        n = ::write(fd_, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    if (n == ssize_t(line.size())) {
        // With 100 bytes before and a line of 40, end_ becomes 140; if the next append finds 140
        // as well, it skips the torn-line check.
        end_ = end + off_t(n);
        return true;
    }
    error = n < 0 ? std::strerror(errno) : "the disk took only part of the line";
    if (n > 0 && ::ftruncate(fd_, end) != 0) {
        // The next append cuts it back.
    }
    Close();
    return false;
}

bool EventLog::Open(const std::string& path, std::string& error) {
    // O_NONBLOCK guards against an open that waits on a special file, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; the type check below then turns such files away.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    fd_ = fd;
    openPath_ = path;
    // No file has this size, so the first append after an open goes through the torn-line check.
    end_ = -1;
    return true;
}

// A last line without its newline is the trace of a write that failed half way: it is cut back.
bool EventLog::CutTornLine(off_t end, std::string& error) {
    // Set even when nothing is cut, because AppendLine takes the size to write at from end_ on
    // success.
    end_ = end;
    if (end == 0) return true;
    char last = '\n';
    if (::pread(fd_, &last, 1, end - 1) != 1 || last == '\n') return true;
    char buffer[4096];
    off_t keep = 0;
    // Searches backwards, a block of up to 4096 bytes at a time, for the last newline. The value
    // of keep is the offset just after it, so it is at least 1 once found and 0 can mean "not
    // yet". A file of "a", newline, "bc" has 4 bytes and is cut to 2; one without a newline is cut
    // to 0.
    for (off_t to = end; to > 0 && keep == 0;) {
        off_t from = std::max<off_t>(0, to - off_t(sizeof buffer));
        ssize_t n = ::pread(fd_, buffer, size_t(to - from), from);
        if (n <= 0) break;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') {
                keep = from + i + 1;
                break;
            }
        to = from;
    }
    if (::ftruncate(fd_, keep) != 0) {
        error = std::strerror(errno);
        return false;
    }
    end_ = keep;
    return true;
}

// With no file open this only resets the fields, so the destructor and the error paths can call it
// in either state.
void EventLog::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    openPath_.clear();
    end_ = -1;
}

}  // namespace Ombrix::Engine
