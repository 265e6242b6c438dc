/*
 * Fetches a JSON object of text values over HTTP and serves them by key, with kept values and
 * defaults behind them. Fetch starts one Job, on a worker thread or as the page's own fetch, and
 * both ways end in Finish, which stores the result and calls done. Fetched values serve only after
 * ActivateFetched has filtered them and written them to the cache file, which is read on first
 * use. mutex_ guards the object's own fields and each Job has a second mutex; where both are
 * needed, mutex_ is taken first.
 */
#include "engine/platform/RemoteConfig.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PageStorage.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/WallClock.h"

#ifdef __EMSCRIPTEN__
// The page's own fetch (web/page-library.js), which never blocks: its end calls orchard_tuning_fetched.
extern "C" void orchard_tuning_fetch(int id, const char* url, int timeoutMs, double maxBytes);
extern "C" void orchard_tuning_cancel(int id);
#endif

namespace Ombrix::Engine {

namespace {
using SteadyClock = std::chrono::steady_clock;

// What a fetch asks for: "http://host:port" and the path with its query.
struct Request {
    std::string url;
    std::string origin;
    std::string path;
    bool https = false;
};

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(uint8_t(text[i])) != prefix[i]) return false;
    return true;
}

bool IsHostChar(char c) {
    return std::isalnum(uint8_t(c)) || c == '.' || c == '-' || c == '_';
}

// Host, optional port; an IPv6 host in brackets.
bool IsHostAndPort(const std::string& text) {
    size_t i = 0;
    if (!text.empty() && text[0] == '[') {
        size_t close = text.find(']');
        // Refuses an unclosed bracket and an empty "[]".
        if (close == std::string::npos || close == 1) return false;
        for (size_t k = 1; k < close; ++k)
            if (!std::isxdigit(uint8_t(text[k])) && text[k] != ':' && text[k] != '.') return false;
        i = close + 1;
    } else {
        while (i < text.size() && IsHostChar(text[i])) ++i;
        if (i == 0) return false;
    }
    if (i == text.size()) return true;
    // After the host only a colon and one to five digits may follow, so "host:" and "[::1]x" are
    // refused and port stays far from overflow. A user name before "@" fails here too.
    if (text[i] != ':' || i + 1 == text.size() || text.size() - i - 1 > 5) return false;
    long port = 0;
    for (size_t k = i + 1; k < text.size(); ++k) {
        if (!std::isdigit(uint8_t(text[k]))) return false;
        port = port * 10 + (text[k] - '0');
    }
    return port >= 1 && port <= 65535;
}

std::optional<Request> ParseUrl(const std::string& url, std::string& why) {
    Request request;
    request.url = url;
    size_t afterScheme;
    if (StartsWithNoCase(url, "http://")) {
        afterScheme = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        afterScheme = 8;
        request.https = true;
    } else {
        why = "only http:// and https:// URLs are fetched";
        return std::nullopt;
    }
    size_t hostEnd = url.find_first_of("/?#", afterScheme);
    std::string hostPort =
        url.substr(afterScheme, hostEnd == std::string::npos ? std::string::npos : hostEnd - afterScheme);
    const size_t colon = hostPort.rfind(':');
    // The port does not count towards the host's length. A last colon with a "]" after it lies
    // inside an IPv6 address, so "[::1]" counts whole, while "[::1]:80" counts up to the colon
    // before 80.
    const size_t hostLength = colon == std::string::npos || hostPort.find(']', colon) != std::string::npos
                                  ? hostPort.size()
                                  : colon;
    if (hostLength > RemoteConfig::kMaxHostLength) {
        why = "the host name is longer than " + std::to_string(RemoteConfig::kMaxHostLength) + " characters";
        return std::nullopt;
    }
    if (!IsHostAndPort(hostPort)) {
        why = "'" + RemoteConfig::ForLog(hostPort) + "' is not a host name with an optional port";
        return std::nullopt;
    }
    if (url.size() > RemoteConfig::kMaxUrlLength) {
        why = "the URL is longer than " + std::to_string(RemoteConfig::kMaxUrlLength) + " characters";
        return std::nullopt;
    }
    request.origin = std::string(request.https ? "https://" : "http://") + hostPort;
    std::string path = hostEnd == std::string::npos ? std::string() : url.substr(hostEnd);
    if (size_t hash = path.find('#'); hash != std::string::npos) path.resize(hash);
    if (path.empty() || path[0] != '/') path.insert(0, "/");
    // The path goes into the HTTP request line, where a space or a line break would end it early.
    for (char c : path)
        if (std::isspace(uint8_t(c)) || std::iscntrl(uint8_t(c))) {
            why = "the path holds spaces or control characters";
            return std::nullopt;
        }
    request.path = path;
    return request;
}

// The document's members; a member that is not text is left out with a warning.
bool ParseDocument(const std::string& body, std::map<std::string, std::string>& values, std::string& why) {
    // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        why = "the document is not valid JSON";
        return false;
    }
    if (!json.is_object()) {
        why = std::string("the document is not a JSON object (found ") + json.type_name() + ")";
        return false;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            Log::Warning("RemoteConfig: the value of '" + RemoteConfig::ForLog(key) +
                         "' is not a JSON string (found " + value.type_name() + "); it is left out");
        }
    }
    return true;
}

// Seconds of a Retry-After header; a date or nothing reads as a minute.
int64_t RetryAfterSeconds(const std::string& text) {
    // Nine digits at most keep the sum within range. "120" gives 120, while "Wed, 21 Oct" and a
    // ten-digit number both give 60.
    if (text.empty() || text.size() > 9) return 60;
    int64_t seconds = 0;
    for (char c : text) {
        if (!std::isdigit(uint8_t(c))) return 60;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds;
}

enum StopReason { kRunning = 0, kTimedOut = 1, kCanceled = 2 };

}  // namespace

// One fetch, owned by job_ and shared with its worker through a plain pointer, so it may be
// destroyed only after the thread is joined. Its mutex guards finished and client; stop is atomic
// because the download callback reads it without the lock.
struct RemoteConfig::Job {
    Request request;
    float timeoutSeconds = kDefaultTimeoutSeconds;
    // One end for the whole fetch, redirects included, on the steady clock so that changing the
    // system time does not move it.
    SteadyClock::time_point deadline;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    // Points at a client on the worker's stack, set only around a request.
    HttpClient* client = nullptr;
    std::atomic<int> stop{kRunning};
#ifdef __EMSCRIPTEN__
    // The page's fetch of this job, and who hears of its end.
    int pageId = 0;
    std::function<void(FetchOutcome)> done;
#endif

    // Stops the request at its next read, or at once when it is connected.
    void Stop(StopReason reason) {
        int expected = kRunning;
        // Of several Stop calls the first reason stays: a cancel that follows a time-out still
        // reports the time-out.
        stop.compare_exchange_strong(expected, reason);
        // The worker sets and clears client under this same mutex, so the pointer cannot be
        // cleared between the test and the call.
        std::lock_guard lock(mutex);
#ifdef __EMSCRIPTEN__
        if (pageId) orchard_tuning_cancel(pageId);
#else
        if (client) client->Stop();
#endif
    }
};

struct RemoteConfig::Result {
    // Starts as a failure, so an error path needs to fill in only why, and success has to be set
    // explicitly.
    FetchStatus status = FetchStatus::Failure;
    FetchOutcome outcome = FetchOutcome::Failed;
    std::map<std::string, std::string> values;
    int64_t retryAfterSeconds = 0;
    std::string why;
    // No answer at all: no network, no server, or none in time.
    bool unreachable = false;
};

RemoteConfig& RemoteConfig::Get() {
    static RemoteConfig config;
    return config;
}

RemoteConfig::RemoteConfig() = default;

RemoteConfig::~RemoteConfig() {
    // Stopping comes first, or the join could wait for the network until the time limit.
    if (job_) job_->Stop(kCanceled);
    JoinJob();
}

void RemoteConfig::SetUrl(const std::string& url) {
    std::lock_guard lock(mutex_);
    url_ = url;
}

std::string RemoteConfig::url() const {
    std::lock_guard lock(mutex_);
    return url_;
}

void RemoteConfig::SetTimeout(float seconds) {
    std::lock_guard lock(mutex_);
    // NaN, infinity, zero and negative values fall back to the default; infinity could not be
    // converted to a clock duration in Fetch.
    timeoutSeconds_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : kDefaultTimeoutSeconds;
}

float RemoteConfig::timeout() const {
    std::lock_guard lock(mutex_);
    return timeoutSeconds_;
}

bool RemoteConfig::IsFetchableUrl(const std::string& url, std::string* why) {
    std::string reason;
    bool ok = ParseUrl(url, reason).has_value();
    // Set to empty when the URL is fine, so an old reason does not linger.
    if (why) *why = reason;
    return ok;
}

std::string RemoteConfig::ForLog(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    // Cut on a character boundary of UTF-8.
    size_t cut = limit;
    while (cut > 0 && (uint8_t(text[cut]) & 0xC0) == 0x80) --cut;
    // With a limit of 4, the six bytes of "caféx" would be cut inside the two-byte é; cut steps
    // back to 3 and the result is "caf... (6 bytes)".
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool RemoteConfig::IsFetchPending() const {
    std::lock_guard lock(mutex_);
    // Pending is also the status after Reset, when nothing runs, so the job has to exist as well.
    return lastStatus_ == FetchStatus::Pending && job_ != nullptr;
}

void RemoteConfig::Fetch(std::function<void(FetchOutcome)> done) {
    if (IsFetchPending()) {
        Log::Warning("RemoteConfig: a fetch is already running");
        // The refused caller hears Failed before Fetch returns; the running fetch and its own
        // callback are not touched.
        if (done) done(FetchOutcome::Failed);
        return;
    }
    // A finished job stays in job_ until someone joins it, and destroying a thread that is still
    // joinable would end the program.
    JoinJob();
    std::string url, why;
    float timeoutSeconds;
    {
        std::lock_guard lock(mutex_);
        // Loaded before the fetch can finish: a later load would put the file's older fetch time
        // over the new one.
        LoadCacheLocked();
        url = url_;
        timeoutSeconds = timeoutSeconds_;
        // The start time, not the end, becomes lastFetchTime_ on success and is the moment a
        // throttle is counted from.
        fetchStartedAt_ = WallClock::LocalTicks();
        lastStatus_ = FetchStatus::Pending;
    }
    std::optional<Request> request;
    if (url.empty())
        why = "no tuning URL is set";
    else
        request = ParseUrl(url, why);
    if (!request) {
        // With no usable URL, done is called on the caller's thread before Fetch returns, and no
        // job is made.
        Result offline;
        offline.why = why;
        Finish(offline, done);
        return;
    }
    auto job = std::make_unique<Job>();
    job->request = *request;
    job->timeoutSeconds = timeoutSeconds;
    job->deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                             std::chrono::duration<float>(timeoutSeconds));
    Job* running = job.get();
#ifdef __EMSCRIPTEN__
    // The page fetches with its own fetch on the one thread it has; the end comes as PageFetchEnded.
    static int pageFetches = 0;
    // Counts from 1, because Stop reads 0 as no page fetch.
    running->pageId = ++pageFetches;
    running->done = std::move(done);
#endif
    {
        std::lock_guard lock(mutex_);
        // Stored before the fetch starts, since its end is matched against job_.
        job_ = std::move(job);
    }
#ifdef __EMSCRIPTEN__
    // Rounded up, so a limit under a millisecond becomes 1 ms instead of 0.
    orchard_tuning_fetch(running->pageId, running->request.url.c_str(),
                         int(std::ceil(timeoutSeconds * 1000.0f)), double(kMaxDocumentBytes));
#else
    running->thread = std::thread(&RemoteConfig::RunJob, this, running, std::move(done));
#endif
}

#ifdef __EMSCRIPTEN__
// The end of a page's fetch. A how of 1 means no answer, 2 out of time and 3 too large; for other
// values the HTTP status decides. detail is the error text for 1 and the address that answered
// when the status decides.
void RemoteConfig::PageFetchEnded(int id, int how, int status, const std::string& retryAfter,
                                  const std::string& body, const std::string& detail) {
    std::unique_ptr<Job> job;
    {
        std::lock_guard lock(mutex_);
        if (!job_ || job_->pageId != id) return;  // canceled meanwhile
        // Taking the job out first leaves job_ empty, so the callback in Finish may start the next
        // fetch.
        job = std::move(job_);
    }
    const Request& request = job->request;
    Result result;
    std::string why;
    if (how == 2) {
        char limitText[48];
        std::snprintf(limitText, sizeof limitText, "no answer within %.3g s", double(job->timeoutSeconds));
        result.why = limitText;
        result.unreachable = true;
    } else if (how == 1) {
        result.why = detail.empty() ? "no answer" : detail;
        result.unreachable = true;
    } else if (how == 3) {
        result.why = "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
    } else if (detail != request.url && !ParseUrl(detail, why)) {
        // The browser followed redirects itself: the address that answered is checked as a redirect's is.
        result.why = "a redirect to '" + ForLog(detail) + "' cannot be followed (" + why + ")";
    } else if (request.https && StartsWithNoCase(detail, "http://")) {
        result.why = "a redirect from https:// to http:// is not followed";
    } else if (status == 429) {
        result.status = FetchStatus::Throttled;
        result.retryAfterSeconds = RetryAfterSeconds(retryAfter);
        result.why = "the server asks to wait " + std::to_string(result.retryAfterSeconds) + " s (HTTP 429)";
    } else if (status < 200 || status > 299) {
        result.why = "HTTP " + std::to_string(status);
    } else if (ParseDocument(body, result.values, result.why)) {
        result.status = FetchStatus::Success;
        result.outcome = FetchOutcome::Completed;
    }
    Finish(result, job->done);
}
#endif

#ifndef __EMSCRIPTEN__
namespace {
// Where a redirect leads: an absolute http(s) URL or a path on the same origin.
std::optional<Request> RedirectTarget(const Request& from, const std::string& location, std::string& why) {
    if (StartsWithNoCase(location, "http://") || StartsWithNoCase(location, "https://"))
        return ParseUrl(location, why);
    if (!location.empty() && location[0] == '/' && (location.size() < 2 || location[1] != '/'))
        return ParseUrl(from.origin + location, why);
    why = "a redirect to '" + RemoteConfig::ForLog(location) + "' cannot be followed";
    return std::nullopt;
}

// What came back for one request.
struct Answer {
    // True only when Get reported success; a body cut short by a stop or the size limit must not
    // be parsed.
    bool whole = false;
    int status = 0;
    std::string location;
    std::string retryAfter;
    std::string body;
    std::string error;
};

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
}  // namespace
#endif

// The worker's whole life: follow redirects to a final answer, turn that into a Result, hand it to
// Finish and mark the job finished. The done callback therefore runs on this thread.
void RemoteConfig::RunJob(Job* job, std::function<void(FetchOutcome)> done) {
    Result result;
    Request request = job->request;
    bool tooLarge = false;
#ifdef __EMSCRIPTEN__
    // Never started in a page (the page's fetch ends in PageFetchEnded).
    (void)request;
    (void)tooLarge;
    result.why = "no fetch thread in a page";
#else
    // Why the network module cannot be had, when it cannot.
    std::string unavailable;
    try {
        std::optional<Answer> response;
        // Redirects are followed here, so that every address is checked before the HTTP library parses it.
        for (int hop = 0;; ++hop) {
            // Each hop gets its own client, because a redirect may lead to another origin.
            HttpClient client(request.origin, job->timeoutSeconds);
            unavailable = client.unavailable();
            if (!client.valid()) throw std::invalid_argument("invalid client");
            {
                std::lock_guard lock(job->mutex);
                job->client = &client;
            }
            response.reset();
            // Stop sets its flag before it looks for the client, and the client is registered
            // before this check. So a stop at any moment either reaches the client or is seen
            // here.
            if (job->stop.load() == kRunning) {
                Answer answer;
                auto onResponse = [&answer](const HttpClient::Response& head) {
                    answer.status = head.status();
                    answer.location = head.header("Location");
                    answer.retryAfter = head.header("Retry-After");
                    return true;
                };
                auto onContent = [job, &tooLarge, &answer](const char* data, size_t size) {
                    if (SteadyClock::now() > job->deadline) job->stop.store(kTimedOut);
                    if (answer.body.size() + size > kMaxDocumentBytes) tooLarge = true;
                    // Returning false makes the client give up the download. The size is tested
                    // before appending, so body never grows past kMaxDocumentBytes.
                    if (job->stop.load() != kRunning || tooLarge) return false;
                    answer.body.append(data, size);
                    return true;
                };
                answer.whole = client.Get(request.path, onResponse, onContent);
                answer.error = client.error();
                response = std::move(answer);
            }
            {
                std::lock_guard lock(job->mutex);
                job->client = nullptr;
            }
            if (!response || !response->whole || !IsRedirect(response->status) || tooLarge) break;
            // hop counts redirects already followed. Were the limit 3, hops 0 to 3 would send four
            // requests, and a redirect in the fourth answer would end the fetch.
            if (hop == kMaxRedirects) {
                result.why = "more than " + std::to_string(kMaxRedirects) + " redirects";
                break;
            }
            std::string why;
            auto next = RedirectTarget(request, response->location, why);
            if (!next) {
                result.why = why;
                break;
            }
            // Only the step down from https is refused; http to https is followed.
            if (next->https != request.https && request.https) {
                result.why = "a redirect from https:// to http:// is not followed";
                break;
            }
            request = *next;
        }
        // A read or connect that ran into the time limit counts as timed out.
        if (job->stop.load() == kRunning && (!response || !response->whole) &&
            SteadyClock::now() >= job->deadline - std::chrono::milliseconds(50))
            job->stop.store(kTimedOut);

        // The order matters: a stopped or oversized download also leaves an answer that is not
        // whole, and would otherwise be reported as no answer from the server.
        if (job->stop.load() == kCanceled) {
            result.outcome = FetchOutcome::Canceled;
            result.why = "canceled";
        } else if (job->stop.load() == kTimedOut) {
            char limitText[48];
            std::snprintf(limitText, sizeof limitText, "no answer within %.3g s",
                          double(job->timeoutSeconds));
            result.why = limitText;
            result.unreachable = true;
        } else if (tooLarge || (response && response->whole && response->body.size() > kMaxDocumentBytes)) {
            result.why = "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        } else if (!result.why.empty()) {
            // A redirect that is not followed.
        } else if (!response || !response->whole) {
            result.why = response ? response->error : "no answer";
            result.unreachable = true;
        } else if (response->status == 429) {
            result.status = FetchStatus::Throttled;
            result.retryAfterSeconds = RetryAfterSeconds(response->retryAfter);
            result.why =
                "the server asks to wait " + std::to_string(result.retryAfterSeconds) + " s (HTTP 429)";
        } else if (response->status < 200 || response->status > 299) {
            result.why = "HTTP " + std::to_string(response->status);
        } else if (ParseDocument(response->body, result.values, result.why)) {
            result.status = FetchStatus::Success;
            result.outcome = FetchOutcome::Completed;
        }
    } catch (const std::exception&) {
        // A client that is not valid throws to get here. The module's own explanation, when it
        // gave one, comes before the general texts.
        if (!unavailable.empty())
            result.why = unavailable;
        else
            result.why = request.https
                             ? "https:// is not supported by this build of cpp-httplib (no OpenSSL); "
                               "use an http:// URL"
                             : "the address cannot be used";
    }
#endif
    // Finish runs before finished is set, so whoever sees finished in WaitForPendingFetch can rely
    // on the values being stored and done having returned.
    Finish(result, done);
    std::lock_guard lock(job->mutex);
    job->finished = true;
    job->ended.notify_all();
}

// Publishes a result under mutex_, then logs and calls done without it, so that the callback may
// use methods that lock, such as ActivateFetched.
void RemoteConfig::Finish(const Result& result, std::function<void(FetchOutcome)>& done) {
    std::string url;
    {
        std::lock_guard lock(mutex_);
        url = url_;
        lastStatus_ = result.status;
        // Any other outcome leaves fetched_ alone, so values from an earlier successful fetch can
        // still be activated.
        if (result.status == FetchStatus::Success) {
            fetched_ = result.values;
            hasFetched_ = true;
            lastFetchTime_ = fetchStartedAt_;
        } else if (result.status == FetchStatus::Throttled) {
            // With Retry-After 120 this is the start of the fetch plus 120 seconds in ticks. It is
            // kept for throttledUntil() to report; Fetch does not consult it.
            throttledUntil_ = fetchStartedAt_ + result.retryAfterSeconds * WallClock::kTicksPerSecond;
        }
    }
    if (result.status == FetchStatus::Success)
        Log::Info("RemoteConfig: fetched " + std::to_string(result.values.size()) + " values from '" +
                  ForLog(url) + "'");
    else if (url.empty())
        Log::Info("RemoteConfig: no tuning URL is set; kept or default values serve");
    else if (result.unreachable)  // offline is a normal way to play
        Log::Info("RemoteConfig: fetch of '" + ForLog(url) + "' failed: " + result.why +
                  "; kept or default values serve");
    else if (result.outcome != FetchOutcome::Canceled)
        Log::Warning("RemoteConfig: fetch of '" + ForLog(url) + "' failed: " + result.why +
                     "; kept or default values serve");
    if (done) done(result.outcome);
}

bool RemoteConfig::WaitForPendingFetch(float seconds) {
#ifdef __EMSCRIPTEN__
    // A page cannot block for its fetch: its frame loop holds the frames instead.
    (void)seconds;
    return !IsFetchPending();
#endif
    Job* job;
    {
        std::lock_guard lock(mutex_);
        job = job_.get();
        // A negative time means the fetch's own limit plus a second, which leaves the worker time
        // to report after its deadline.
        if (seconds < 0.0f) seconds = timeoutSeconds_ + 1.0f;
    }
    if (!job) return true;
    const auto limit = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                std::chrono::duration<float>(seconds));
    bool finished = false;
    // In short slices, so that a stop signal does not wait for the network.
    for (;;) {
        const auto end = std::min(limit, job->deadline);
        const auto slice = std::min(end, SteadyClock::now() + std::chrono::milliseconds(50));
        std::unique_lock lock(job->mutex);
        finished = job->ended.wait_until(lock, slice, [job] { return job->finished; });
        // slice equals end only in the last round, when the caller's limit or the job's deadline
        // is reached.
        if (finished || slice == end) break;
        if (StopSignals::Received()) {
            // Stop takes job->mutex itself, so calling it with the lock held would deadlock.
            lock.unlock();
            job->Stop(kCanceled);
            break;
        }
    }
    if (!finished && (SteadyClock::now() >= job->deadline || StopSignals::Received())) {
        // Past the deadline the worker is told to stop and gets what is left of the caller's time
        // to finish. With a limit of 2 s and a negative argument, waiting right after Fetch, the
        // stop comes at 2 s and the wait ends by about 3 s. If the caller's limit ends before the
        // deadline, the fetch goes on and the result is false.
        if (!StopSignals::Received()) job->Stop(kTimedOut);
        std::unique_lock lock(job->mutex);
        finished = job->ended.wait_until(lock, limit, [job] { return job->finished; });
    }
    if (finished) JoinJob();
    return finished;
}

void RemoteConfig::JoinJob() {
    std::unique_ptr<Job> job;
    {
        std::lock_guard lock(mutex_);
        job = std::move(job_);
    }
    // Joined without mutex_, because the worker needs that mutex in Finish and the two would wait
    // for each other.
    if (job && job->thread.joinable()) job->thread.join();
}

RemoteConfig::FetchStatus RemoteConfig::lastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return lastStatus_;
}

int64_t RemoteConfig::lastFetchTime() const {
    std::lock_guard lock(mutex_);
    // The time of the last successful fetch survives a restart in the cache file, so that is read
    // first.
    LoadCacheLocked();
    return lastFetchTime_;
}

int64_t RemoteConfig::throttledUntil() const {
    std::lock_guard lock(mutex_);
    return throttledUntil_;
}

// Copies what it needs under the lock, filters the copies without it, then locks again to swap in
// the result and write the cache. False when no fetch has succeeded since the last Reset; a
// repeated call filters the same fetched values again.
bool RemoteConfig::ActivateFetched() {
    std::unique_lock lock(mutex_);
    if (!hasFetched_) return false;
    LoadCacheLocked();
    std::map<std::string, std::string> fetched = fetched_;
    std::set<std::string> known = knownKeys_;
    ValueCheck check = valueCheck_;
    std::map<std::string, std::string> previous = active_;
    lock.unlock();
    // The check may take a while; the values are sorted out without the lock.
    std::map<std::string, std::string> taken;
    size_t unknown = 0;
    for (auto& [key, value] : fetched) {
        // An empty set of known keys means that every key is accepted.
        if (!known.empty() && !known.count(key)) {
            ++unknown;
            continue;
        }
        std::optional<std::string> refused;
        // Size comes first, so the check is never handed an oversized value.
        if (value.size() > kMaxValueBytes)
            refused = "it is larger than " + std::to_string(kMaxValueBytes) + " bytes";
        else if (check)
            refused = check(key, value);
        if (!refused) {
            taken[key] = value;
            continue;
        }
        auto before = previous.find(key);
        Log::Warning("RemoteConfig: the value of '" + ForLog(key) + "' is refused (" + *refused + "); " +
                     (before != previous.end() ? "the value kept from before serves" : "the default serves"));
        // If "speed" served "2" and the new value is refused, "2" stays. With nothing from before,
        // the key is left out and GetString falls back to the default.
        if (before != previous.end()) taken[key] = before->second;
    }
    if (unknown > 0) Log::Warning("RemoteConfig: " + std::to_string(unknown) + " unknown keys are left out");
    lock.lock();
    // The whole map is replaced: a key that is absent from the fetched document stops serving its
    // old value.
    active_ = std::move(taken);
    WriteCacheLocked();
    return true;
}

void RemoteConfig::SetKnownKeys(std::set<std::string> keys) {
    std::lock_guard lock(mutex_);
    knownKeys_ = std::move(keys);
}

void RemoteConfig::SetValueCheck(ValueCheck check) {
    std::lock_guard lock(mutex_);
    valueCheck_ = std::move(check);
}

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

// Activated or kept values win over defaults; a key in neither gives nothing.
std::optional<std::string> RemoteConfig::GetString(const std::string& key) const {
    std::lock_guard lock(mutex_);
    LoadCacheLocked();
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

// The caller holds mutex_. The flag is set before reading, so a missing or damaged file is tried
// once, not on every lookup, until Reset.
void RemoteConfig::LoadCacheLocked() const {
    if (cacheLoaded_) return;
    cacheLoaded_ = true;
    const std::string& folder = DataFolder::Path();
    // cachePath_ stays empty here, which also turns WriteCacheLocked off.
    if (folder.empty()) return;  // logged by DataFolder; nothing is kept then
    cachePath_ = folder + "/" + kCacheFile;
    AtomicFile::RemoveLeftover(cachePath_);
    std::string text, error;
    // The kept file wraps the values together with the fetch time, so it is allowed to be larger
    // than a fetched document.
    switch (AtomicFile::ReadAll(cachePath_, text, &error, kMaxDocumentBytes * 2)) {
        case AtomicFile::ReadResult::Missing:
            return;
        case AtomicFile::ReadResult::Failed:
            Log::Warning("RemoteConfig: cannot read the kept values: " + error);
            return;
        case AtomicFile::ReadResult::Ok:
            break;
    }
    auto json = nlohmann::json::parse(text, nullptr, false);
    // Stays null for broken JSON, for a document that is not an object and for a missing values
    // member, so one warning covers them all.
    const nlohmann::json* values = nullptr;
    if (json.is_object()) {
        auto found = json.find("values");
        if (found != json.end() && found->is_object()) values = &*found;
    }
    if (!values) {
        Log::Warning("RemoteConfig: the kept values in '" + cachePath_ + "' are damaged; they are ignored");
        return;
    }
    // Kept values pass the size and key filters again, but not the value check. The key filter
    // uses the keys known at this moment, so SetKnownKeys has to come before the first lookup or
    // fetch to have an effect here.
    for (auto& [key, value] : values->items())
        if (value.is_string() && value.get_ref<const std::string&>().size() <= kMaxValueBytes &&
            (knownKeys_.empty() || knownKeys_.count(key)))
            active_[key] = value.get<std::string>();
    if (auto time = json.find("fetchTime"); time != json.end() && time->is_number_integer())
        lastFetchTime_ = time->get<int64_t>();
}

void RemoteConfig::WriteCacheLocked() const {
    if (cachePath_.empty()) return;
    nlohmann::json json = {{"fetchTime", lastFetchTime_}, {"values", active_}};
    std::string error;
    if (!AtomicFile::Replace(cachePath_, json.dump(), &error))
        Log::Error("RemoteConfig: cannot keep the activated values: " + error);
    else
        PageStorage::PersistSoon();
}

void RemoteConfig::Reset() {
    {
        std::lock_guard lock(mutex_);
        // Holding mutex_ keeps the job from being taken away during Stop. The worker does not ask
        // for mutex_ while it holds the job's mutex, so this order cannot deadlock.
        if (job_) job_->Stop(kCanceled);
    }
#ifdef __EMSCRIPTEN__
    // The page's fetch has no thread to end it: its `done` hears of the stop here.
    std::unique_ptr<Job> stopped;
    {
        std::lock_guard lock(mutex_);
        stopped = std::move(job_);
    }
    if (stopped) {
        Result canceled;
        canceled.outcome = FetchOutcome::Canceled;
        canceled.why = "canceled";
        Finish(canceled, stopped->done);
    }
#endif
    // The worker's Finish still writes the status and maybe values, so it must have ended before
    // the fields are cleared; otherwise they would be filled again.
    JoinJob();
    std::lock_guard lock(mutex_);
    url_.clear();
    timeoutSeconds_ = kDefaultTimeoutSeconds;
    lastStatus_ = FetchStatus::Pending;
    lastFetchTime_ = 0;
    throttledUntil_ = 0;
    fetchStartedAt_ = 0;
    hasFetched_ = false;
    fetched_.clear();
    // The file itself is kept, and the next lookup reads it again.
    cacheLoaded_ = false;
    cachePath_.clear();
    active_.clear();
    defaults_.clear();
    knownKeys_.clear();
    valueCheck_ = nullptr;
}

}  // namespace Ombrix::Engine

#ifdef __EMSCRIPTEN__
// Called by the page when its fetch ends. The body comes with its size, so zero bytes inside it do
// not cut it short.
extern "C" EMSCRIPTEN_KEEPALIVE void orchard_tuning_fetched(int id, int how, int status,
                                                            const char* retryAfter, const char* body,
                                                            int size, const char* detail) {
    Ombrix::Engine::RemoteConfig::Get().PageFetchEnded(id, how, status, retryAfter,
                                                       std::string(body, size_t(size)), detail);
}
#endif
