#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

// Pointer events with the frame they were applied in, one per line: "<frame> <down|move|up> <x> <y>".
class InputRecording {
public:
    struct Entry {
        int64_t frame = 0;
        Ombrix::Engine::PointerEvent event;
    };

    // Starts writing every applied event to `path`; false when the file cannot be made.
    bool StartRecording(const std::string& path);
    void StopRecording();

    // Largest recording read (hours of play) and the largest coordinate a pointer event may hold.
    static constexpr size_t kMaxBytes = size_t(64) << 20;
    static constexpr float kMaxCoordinate = 1e6f;

    // Reads a recording; false, with `error` set, on a missing, special, oversized or malformed file.
    bool Load(const std::string& path, std::string& error);
    // Reads the text of a recording named `name` in messages; false, with `error` set, when malformed.
    bool Parse(const std::string& text, const std::string& name, std::string& error);
    // Queues the events of `frame` (call before that frame runs).
    void InjectFrame(int64_t frame);
    bool Finished() const { return next_ >= entries_.size(); }

private:
    std::ofstream out_;
    std::vector<Entry> entries_;
    size_t next_ = 0;
};
