#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Ombrix::Engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Messages go to stderr (when enabled) and to any attached sink (tests read them there).
// A message that comes again and again in a row (same level and text) is written kWrittenInARow times, then
// only counted; the count is written as "<message> (repeated N times)" before the next different message,
// or by FlushRepeats.
class Log {
public:
    static constexpr int kWrittenInARow = 3;

    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Turns printing on or off; sinks always receive every message.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Hides info lines from stderr (warnings and errors still print).
    static void SetQuietInfo(bool quiet);

    // Writes the count of a message still being repeated (at shutdown).
    static void FlushRepeats();

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace Ombrix::Engine
