#pragma once

#include <string>

namespace Ombrix::Engine {

// A content file the game cannot run without is missing or damaged. Loaders raise it with one line that
// names the file and the fault; whoever owns the frame loop ends the run on it. Every raise is logged as
// an error; after the first the log stops printing, since what follows is only its consequence (sinks
// still hear everything). The first line is kept.
class ContentFault {
public:
    static void Raise(const std::string& message);
    static bool Raised();
    // The first fault's line; empty when nothing was raised.
    static std::string Message();
    // Forgets the fault and lets the log print again (a new run).
    static void Clear();
};

}  // namespace Ombrix::Engine
