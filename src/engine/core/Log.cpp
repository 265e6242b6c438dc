#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Ombrix::Engine {

namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool quietInfo = false;
    int nextSinkId = 1;
    // Replaced whole when a sink comes or goes, so that a message takes a snapshot without copying them.
    std::shared_ptr<const std::map<int, Log::Sink>> sinks =
        std::make_shared<const std::map<int, Log::Sink>>();
    // The last message written, and how often it came again since.
    bool hasLast = false;
    LogLevel lastLevel = LogLevel::Info;
    std::string lastText;
    // Times it came in a row, and those of them not written.
    int64_t inARow = 0;
    int64_t repeats = 0;
};

// Never destroyed: threads that outlive main (a fetch still ending) may log while the process exits.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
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
}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

namespace {
// Writes one line to stderr and hands it to the sinks (the caller holds the lock; the sinks are a snapshot).
void Emit(LogState& s, LogLevel level, const std::string& text,
          std::vector<std::pair<LogLevel, std::string>>& out) {
    if (s.enabled && !(s.quietInfo && level == LogLevel::Info))
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    out.emplace_back(level, text);
}

// The count of the last message, when it was repeated.
void EmitRepeats(LogState& s, std::vector<std::pair<LogLevel, std::string>>& out) {
    if (s.repeats == 0) return;
    Emit(s, s.lastLevel, s.lastText + " (repeated " + std::to_string(s.repeats) + " times)", out);
    s.repeats = 0;
}

void Deliver(const std::map<int, Log::Sink>& sinks,
             const std::vector<std::pair<LogLevel, std::string>>& lines) {
    for (const auto& [level, text] : lines)
        for (auto& [id, sink] : sinks) sink(level, text);
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<std::pair<LogLevel, std::string>> lines;
    std::shared_ptr<const std::map<int, Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.hasLast && level == s.lastLevel && message == s.lastText) {
            if (++s.inARow > Log::kWrittenInARow) {
                ++s.repeats;
                return;
            }
        } else {
            EmitRepeats(s, lines);
            s.hasLast = true;
            s.lastLevel = level;
            s.lastText.assign(message);
            s.inARow = 1;
        }
        Emit(s, level, s.lastText, lines);
        sinks = s.sinks;
    }
    Deliver(*sinks, lines);
}

void Log::FlushRepeats() {
    LogState& s = State();
    std::vector<std::pair<LogLevel, std::string>> lines;
    std::shared_ptr<const std::map<int, Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        EmitRepeats(s, lines);
        // The next message is written whatever it is.
        s.hasLast = false;
        sinks = s.sinks;
    }
    Deliver(*sinks, lines);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetQuietInfo(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quietInfo = quiet;
}

int Log::AddSink(Sink sink) {
    // A new reader sees the next message, whatever came before.
    FlushRepeats();
    std::lock_guard lock(State().mutex);
    int id = State().nextSinkId++;
    auto sinks = std::make_shared<std::map<int, Sink>>(*State().sinks);
    (*sinks)[id] = std::move(sink);
    State().sinks = std::move(sinks);
    return id;
}

void Log::RemoveSink(int id) {
    FlushRepeats();
    std::lock_guard lock(State().mutex);
    auto sinks = std::make_shared<std::map<int, Sink>>(*State().sinks);
    sinks->erase(id);
    State().sinks = std::move(sinks);
}

}  // namespace Ombrix::Engine
