/*
 * Records the first SIGINT or SIGTERM in a flag for the run to poll, and lets a second one take
 * the system's default action.
 */
#include "engine/platform/StopSignals.h"

#include <csignal>

namespace Ombrix::Engine {

namespace {
volatile std::sig_atomic_t received = 0;

void OnSignal(int signal) {
    if (received != 0) {
        // Asked twice: no more waiting.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its own handler runs, so the raised one takes effect on
        // return.
        std::raise(signal);
        return;
    }
    received = signal;
}
}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::Received() {
    return received;
}

void StopSignals::Reset() {
    received = 0;
}

}  // namespace Ombrix::Engine
