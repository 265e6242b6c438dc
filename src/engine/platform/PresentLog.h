#pragma once

#include <chrono>
#include <vector>

namespace Ombrix::Engine {

// When the window showed its frames (steady clock), from the window's opening on: for measuring the frame
// rate of a windowed run. Kept after the window closes, until the next one opens.
class PresentLog {
public:
    using Clock = std::chrono::steady_clock;

    static const std::vector<Clock::time_point>& Times() { return Times_(); }
    static void Clear() { Times_().clear(); }
    static void Record(Clock::time_point at) { Times_().push_back(at); }

private:
    static std::vector<Clock::time_point>& Times_() {
        static std::vector<Clock::time_point> times;
        return times;
    }
};

}  // namespace Ombrix::Engine
