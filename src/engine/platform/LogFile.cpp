/*
 * Copies log lines into a file with their time and level, and starts a new file when the size
 * limit would be passed. Open closes the previous file, opens the new one and registers Append as
 * a log sink; the lines the log sends then go through Append, which takes the mutex, rotates if
 * needed and writes. Close removes the sink before it closes the file.
 */
#include "engine/platform/LogFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace Ombrix::Engine {

namespace {
struct LogFileState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    int64_t size = 0;
    int64_t limit = LogFile::kDefaultLimitBytes;
    // Zero means no sink is registered.
    int sink = 0;
};

LogFileState& State() {
    static LogFileState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::string Now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // Fills a struct of its own, where localtime would use one shared between threads.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// With the lock held.
void Rotate(LogFileState& s) {
    if (s.file) std::fclose(s.file);
    std::error_code ec;
    // The rename replaces an earlier ".1" file, so one older log is kept at most.
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "w");
    s.size = 0;
}

void Append(LogLevel level, const std::string& text) {
    LogFileState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.file) return;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a sum that starts with a literal.
    std::string line;
    line.reserve(text.size() + 40);
    line.append("[")
        .append(Now())
        .append("] [")
        .append(LevelName(level))
        .append("] ")
        .append(text)
        .append("\n");
    // An empty file is not rotated, so a single line longer than the limit is still written. With
    // a limit of 1000 and 980 bytes used, a line of 30 goes to a new file.
    if (s.size > 0 && s.size + int64_t(line.size()) > s.limit) Rotate(s);
    // Rotate leaves the pointer null when the new file cannot be opened; lines are then dropped
    // until the next Open.
    if (!s.file) return;
    std::fwrite(line.data(), 1, line.size(), s.file);
    // Flushed after each line, so lines already logged are not lost in the stdio buffer if the
    // process crashes.
    std::fflush(s.file);
    s.size += int64_t(line.size());
}
}  // namespace

bool LogFile::Open(const std::string& path, std::string& error, int64_t limitBytes) {
    Close();
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::FILE* file = std::fopen(path.c_str(), "a");
    // A failure here leaves no log file open, since the earlier one was closed above.
    if (!file) {
        error = "cannot write the log file '" + path + "'";
        return false;
    }
    LogFileState& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.file = file;
        s.path = path;
        s.limit = limitBytes > 0 ? limitBytes : kDefaultLimitBytes;
        auto size = std::filesystem::file_size(p, ec);
        // The file is opened for appending, so what it already holds counts towards the limit.
        s.size = ec ? 0 : int64_t(size);
    }
    s.sink = Log::AddSink(Append);
    return true;
}

void LogFile::Close() {
    LogFileState& s = State();
    if (s.sink) Log::RemoveSink(s.sink);
    s.sink = 0;
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

bool LogFile::IsOpen() {
    LogFileState& s = State();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr;
}

const std::string& LogFile::path() {
    return State().path;
}

}  // namespace Ombrix::Engine
