#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace Ombrix::Engine {

namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool quietInfo = false;
    int nextSinkId = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State() {
    static LogState state;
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

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::string text(message);
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.enabled && !(s.quietInfo && level == LogLevel::Info)) {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
        }
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, text);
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
    std::lock_guard lock(State().mutex);
    int id = State().nextSinkId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

}  // namespace Ombrix::Engine
