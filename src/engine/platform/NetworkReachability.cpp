/*
 * Finds out whether a host accepts TCP connections without blocking the caller. Probe parses the
 * address and starts a detached worker, which resolves the name, tries the addresses in turn and
 * leaves its answer in a shared ProbeResult. Current collects that answer once it is done and
 * remembers it, unless an override is set. One mutex guards the shared record, while the worker
 * touches only its own result.
 */
#include "engine/platform/NetworkReachability.h"

#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace Ombrix::Engine {

namespace {

using State = NetworkReachability::State;

// One probe's answer, shared with its worker, which may outlive a Reset.
struct ProbeResult {
    std::atomic<int> state{int(State::Unknown)};
    // Stored after state, so a reader that sees done as true also sees the final state.
    std::atomic<bool> done{false};
};

struct Reachability {
    std::mutex mutex;
    // Stays set after the worker ends, until Current collects the answer, a new probe replaces it
    // or Reset drops it.
    std::shared_ptr<ProbeResult> running;
    State last = State::Unknown;
    std::optional<bool> override;
};

Reachability& Shared() {
    static Reachability* shared = new Reachability;  // never destroyed: a worker may still end after exit
    return *shared;
}

#ifndef __EMSCRIPTEN__
bool ConnectsWithin(addrinfo* address, int timeoutMs) {
    const int fd = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
    if (fd < 0) return false;
    bool reached = false;
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) {
        if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
            reached = true;
        } else if (errno == EINPROGRESS) {
            // A non-blocking connect in progress makes the socket writable when it ends, whether
            // it worked or not. So poll returning 1 is not enough, and SO_ERROR tells the outcome;
            // 0 (time over) and -1 leave reached false.
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, timeoutMs) == 1) {
                int error = 0;
                socklen_t length = sizeof error;
                reached = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            }
        }
    }
    close(fd);
    return reached;
}

State ProbeHost(const std::string& host, int port, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return State::Unreachable;
    State state = State::Unreachable;
    // The limit applies to each address in turn: two silent addresses at 2000 ms take about 4 s.
    // The first that connects ends the loop.
    for (addrinfo* a = found; a && state != State::Reachable; a = a->ai_next)
        if (ConnectsWithin(a, timeoutMs)) state = State::Reachable;
    freeaddrinfo(found);
    return state;
}
#else
State ProbeHost(const std::string&, int, int) {
    return State::Unknown;
}
#endif

}  // namespace

bool NetworkReachability::HostOf(const std::string& url, std::string& host, int& port) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    size_t start = 0;
    if (lower.rfind("https://", 0) == 0) {
        start = 8;
        port = 443;
    } else if (lower.rfind("http://", 0) == 0) {
        start = 7;
        port = 80;
    } else {
        return false;
    }
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    host = authority;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
        authority.erase(0, close + 1);
    } else if (const size_t colon = authority.find(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        authority.erase(0, colon);
    } else {
        authority.clear();
    }
    if (!authority.empty()) {
        // A colon with one to five digits. The length check keeps value at 99999 or less, so it
        // cannot overflow before the range check.
        if (authority.front() != ':' || authority.size() < 2 || authority.size() > 6) return false;
        int value = 0;
        for (size_t i = 1; i < authority.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(authority[i]))) return false;
            value = value * 10 + (authority[i] - '0');
        }
        if (value < 1 || value > 65535) return false;
        port = value;
    }
    for (char c : host)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return false;
    return !host.empty();
}

void NetworkReachability::Probe(const std::string& url, float timeoutSeconds) {
    Reachability& r = Shared();
    std::lock_guard lock(r.mutex);
    if (r.running && !r.running->done.load()) return;
    std::string host;
    int port = 0;
    if (!HostOf(url, host, port)) {
        r.last = State::Unknown;
        return;
    }
#ifdef __EMSCRIPTEN__
    // A page has no sockets of its own to probe with.
    r.last = State::Unknown;
    return;
#endif
    auto result = std::make_shared<ProbeResult>();
    r.running = result;
    // 2.0 becomes 2000 ms. Zero, negative and NaN become 1 ms, since poll takes a negative time as
    // no limit.
    const int timeoutMs = timeoutSeconds > 0.0f ? int(timeoutSeconds * 1000.0f) : 1;
    // The worker holds its own reference to the result and copies of the rest, so it needs neither
    // the mutex nor the caller's strings.
    std::thread([result, host, port, timeoutMs] {
        result->state.store(int(ProbeHost(host, port, timeoutMs)));
        result->done.store(true);
    }).detach();
}

bool NetworkReachability::IsProbing() {
    Reachability& r = Shared();
    std::lock_guard lock(r.mutex);
    return r.running && !r.running->done.load();
}

NetworkReachability::State NetworkReachability::Current() {
    Reachability& r = Shared();
    std::lock_guard lock(r.mutex);
    if (r.override) return *r.override ? State::Reachable : State::Unreachable;
    if (r.running && r.running->done.load()) {
        // Collected once: the answer moves into last, and later calls return it from there.
        r.last = State(r.running->state.load());
        r.running.reset();
    }
    return r.last;
}

void NetworkReachability::SetOverride(std::optional<bool> reachable) {
    Reachability& r = Shared();
    std::lock_guard lock(r.mutex);
    r.override = reachable;
}

std::optional<bool> NetworkReachability::Override() {
    Reachability& r = Shared();
    std::lock_guard lock(r.mutex);
    return r.override;
}

void NetworkReachability::Reset() {
    Reachability& r = Shared();
    std::lock_guard lock(r.mutex);
    r.running.reset();
    r.last = State::Unknown;
    r.override.reset();
}

}  // namespace Ombrix::Engine
