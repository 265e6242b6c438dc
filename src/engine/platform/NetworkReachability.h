#pragma once

#include <optional>
#include <string>

namespace Ombrix::Engine {

// Whether the network answers, as the device would report it: a probe opens a non-blocking TCP connection to
// the host of an http(s) address on a worker thread, with a time limit, and its answer is read on the main
// thread by polling; nothing ever waits for it. An override (tests, headless runs) answers in place of the
// probe, so such runs never depend on the machine's network.
class NetworkReachability {
public:
    enum class State { Unknown, Reachable, Unreachable };
    static constexpr float kDefaultTimeoutSeconds = 2.0f;

    // Host and port of an http:// or https:// address (port 80 or 443 unless given); false for any other.
    static bool HostOf(const std::string& url, std::string& host, int& port);

    // Starts a probe of `url`'s host unless one runs. An address with no host leaves the answer Unknown.
    static void Probe(const std::string& url, float timeoutSeconds = kDefaultTimeoutSeconds);
    static bool IsProbing();
    // The override when set, else the last finished probe's answer (Unknown before any).
    static State Current();

    static void SetOverride(std::optional<bool> reachable);
    static std::optional<bool> Override();
    // Forgets the answers and the override; a probe still running is left to end on its own.
    static void Reset();
};

}  // namespace Ombrix::Engine
