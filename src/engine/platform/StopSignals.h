#pragma once

namespace Ombrix::Engine {

// SIGINT and SIGTERM ask the run to end as a closed window does; a second one ends the process at once.
class StopSignals {
public:
    // Installs the handlers (before SDL starts, which then leaves them in place).
    static void Install();
    // The signal received, or 0.
    static int Received();
    // Tests: forget a received signal.
    static void Reset();
};

}  // namespace Ombrix::Engine
