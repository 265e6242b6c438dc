#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Ombrix::Engine {

// Events appended to a file of the data folder, one JSON object a line:
//   {"name":"level_start","params":[["level","3"],["score",120]],"time":"2026-12-22 10:00:03.250"}
// The time is the wall clock (WallClock) in a window or when its start is fixed; a headless run without a
// fixed start writes the frame loop's unscaled seconds ("t+12.350"), so the same run writes the same lines.
class EventLog {
public:
    using Value = std::variant<std::string, int64_t, double>;
    using Params = std::vector<std::pair<std::string, Value>>;

    explicit EventLog(std::string fileName);
    ~EventLog();
    EventLog(EventLog&& other) noexcept;
    EventLog& operator=(EventLog&& other) noexcept;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Appends one line, written whole in one write; a last line left without its newline (a write that
    // failed half way) is cut back first. A folder or file that cannot be written is logged once per log and
    // skipped. The file stays open between lines; each line is in the file when Append returns.
    void Append(const std::string& name, const Params& params = {});
    // The append itself: `line` ends with its newline. False with `error` set when it is not written.
    bool AppendLine(const std::string& path, const std::string& line, std::string& error);
    // Full path of the file; empty when there is no data folder.
    std::string Path() const;
    const std::string& fileName() const { return fileName_; }

    // The time stamp of a line written now.
    static std::string TimeStamp();

private:
    bool Open(const std::string& path, std::string& error);
    bool CutTornLine(off_t size, std::string& error);
    void Close();

    std::string fileName_;
    bool failureLogged_ = false;
    int fd_ = -1;
    std::string openPath_;
    off_t end_ = -1;  // the file's size after our last write; another size is checked for a torn line
};

}  // namespace Ombrix::Engine
