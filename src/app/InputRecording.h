#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

// A recorded run: a header that says how the run began, the pointer events with the frame they were applied
// in, and the frame it ended on with its report, so that the recording alone plays the same run again.
//
//   # orchard-tumble recording
//   format 2
//   game 0.1.0
//   seed 7
//   ...
//   <frame> <down|move|up> <x> <y>
//   ...
//   end <frame>
//   report {"drops":...}
//   seal <digest of every line above>
class InputRecording {
public:
    static constexpr int kFormat = 2;
    static constexpr const char* kMagic = "# orchard-tumble recording";

    struct Entry {
        int64_t frame = 0;
        Ombrix::Engine::PointerEvent event;
        // The back key, in place of the pointer event.
        bool back = false;
    };
    // How the run began.
    struct Header {
        int format = kFormat;
        std::string game;  // the version that recorded it
        uint64_t seed = 0;
        std::string mode = "endless";
        int level = 0;
        std::string language;  // empty: the player's own
        std::string tuning;    // digest of the tuning the run started with
        std::string clock;     // the calendar's start, "yyyy-mm-dd HH:MM:SS"
        bool headless = true;
    };

    // Starts writing `header` and then every applied event to `path`; false when the file cannot be made.
    bool StartRecording(const std::string& path, const Header& header);
    // Ends the recording with the run's last frame and its report (one JSON line).
    void FinishRecording(int64_t lastFrame, const std::string& report);
    void StopRecording();

    // Largest recording read (hours of play) and the largest coordinate a pointer event may hold.
    static constexpr size_t kMaxBytes = size_t(64) << 20;
    static constexpr float kMaxCoordinate = 1e6f;

    // Reads a recording; false, with `error` set, on a missing, special, oversized or malformed file.
    bool Load(const std::string& path, std::string& error);
    // Reads pointer events alone, as written by hand ("<frame> <down|move|up> <x> <y>" per line, or
    // "<frame> back" for the back key).
    bool LoadScript(const std::string& path, std::string& error);
    // Reads the text of a recording (or, with `script`, of events alone) named `name` in messages; false,
    // with `error` set, when malformed.
    bool Parse(const std::string& text, const std::string& name, std::string& error, bool script = false);
    // Queues the events of `frame` (call before that frame runs).
    void InjectFrame(int64_t frame);
    bool Finished() const { return next_ >= entries_.size(); }

    const Header& header() const { return header_; }
    // The frame the recorded run ended on, and its report.
    int64_t endFrame() const { return endFrame_; }
    const std::string& report() const { return report_; }

private:
    bool ParseHeaderLine(const std::string& key, const std::string& value);
    // Writes `text` and takes it into the seal.
    void Write(const std::string& text);
    static uint64_t Seal(uint64_t hash, const std::string& text);

    std::ofstream out_;
    uint64_t seal_ = kSealStart;
    static constexpr uint64_t kSealStart = 1469598103934665603ull;
    std::vector<Entry> entries_;
    size_t next_ = 0;
    Header header_;
    int64_t endFrame_ = -1;
    std::string report_;
};
