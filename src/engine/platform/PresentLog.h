#pragma once

#include <chrono>
#include <vector>

namespace Ombrix::Engine {

// When the window showed its frames (steady clock), from the window's opening on: for measuring the frame
// rate of a windowed run. Kept after the window closes, until the next one opens. Off unless switched on, so
// that a long game does not keep a record of every frame.
class PresentLog {
public:
    using Clock = std::chrono::steady_clock;

    // One shown frame: when its slot ended, when the frame's work was done and it asked to be shown, when the
    // wait for its slot was over, and when it was on screen.
    struct Frame {
        Clock::time_point due;
        Clock::time_point asked;
        Clock::time_point woke;
        Clock::time_point shown;
    };

    static void SetEnabled(bool on) { Enabled_() = on; }
    static bool enabled() { return Enabled_(); }
    static const std::vector<Frame>& Frames() { return Frames_(); }
    static void Clear() { Frames_().clear(); }
    static void Record(const Frame& frame) {
        if (Enabled_()) Frames_().push_back(frame);
    }

private:
    static bool& Enabled_() {
        static bool enabled = false;
        return enabled;
    }
    static std::vector<Frame>& Frames_() {
        static std::vector<Frame> frames;
        return frames;
    }
};

}  // namespace Ombrix::Engine
