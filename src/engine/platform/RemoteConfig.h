#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace Ombrix::Engine {

// The remote configuration service: one document of keys, each holding a text value, fetched over HTTP.
//
// The document is a JSON object whose members are the keys, each holding its value as a JSON string:
//   {"GameRemote": "{\"FirstOpenPlayMode\":2}", "AdsConfig": "{...}"}
// A fetch runs on a service thread with a time limit (3 s unless set); in a browser page, with the page's
// own fetch, which follows redirects itself (the address that answers is checked as a redirect's is). Fetched
// values become readable once activated; activated values are kept in the data folder ("RemoteConfig.json",
// replaced atomically), so a later start without network reads them. A key with no activated value reads as
// its registered default. Only http:// and https:// URLs are fetched, at most kMaxUrlLength long with a host
// of at most kMaxHostLength (checked before the HTTP library sees them, redirects included); with no URL
// every fetch fails at once. A document over kMaxDocumentBytes fails the fetch; once known keys are set, only
// those keys, with values of at most kMaxValueBytes that the value check accepts, are activated and kept.
class RemoteConfig {
public:
    // The last fetch's result.
    enum class FetchStatus { Success, Throttled, Failure, Pending };
    // How the fetch call itself ended.
    enum class FetchOutcome { Completed, Failed, Canceled };

    static constexpr float kDefaultTimeoutSeconds = 3.0f;
    static constexpr const char* kCacheFile = "RemoteConfig.json";
    static constexpr size_t kMaxUrlLength = 2048;
    static constexpr size_t kMaxHostLength = 253;
    static constexpr size_t kMaxDocumentBytes = size_t(4) << 20;
    static constexpr size_t kMaxValueBytes = size_t(256) << 10;
    static constexpr int kMaxRedirects = 5;

    // Whether `url` would be fetched (scheme, length, host, port, path); `why` (when given) says why not.
    static bool IsFetchableUrl(const std::string& url, std::string* why = nullptr);
    // Shortens a text for a log line: at most `limit` characters and a note of the full size.
    static std::string ForLog(const std::string& text, size_t limit = 200);

    static RemoteConfig& Get();
    ~RemoteConfig();

    // Where to fetch from. An empty URL keeps the service offline.
    void SetUrl(const std::string& url);
    std::string url() const;
    // Time limit of one fetch, connecting and reading included.
    void SetTimeout(float seconds);
    float timeout() const;

    // Starts a fetch; `done` runs once when it ends: at once (on this thread) when there is nothing to ask,
    // else on the service thread. A fetch asked for while one runs ends at once as failed and the status
    // stays Pending.
    void Fetch(std::function<void(FetchOutcome)> done);
    bool IsFetchPending() const;
    // Blocks until the running fetch has ended and its `done` has returned, at most `seconds` (negative: the
    // fetch's own time limit and a second more). A fetch past its time limit is stopped meanwhile and ends
    // as failed. True when no fetch runs on return. Headless start-up calls this, so that simulated frames
    // never race the network.
    bool WaitForPendingFetch(float seconds = -1.0f);

    FetchStatus lastFetchStatus() const;
    // Local wall-clock ticks (WallClock) of the last successful fetch (kept across starts); 0 when none.
    int64_t lastFetchTime() const;
    // Until when the server asked us not to fetch again (HTTP 429); 0 when it did not.
    int64_t throttledUntil() const;

    // Makes the last fetched values the readable ones and keeps them in the data folder. False when nothing
    // was fetched.
    bool ActivateFetched();
    void SetDefaults(const std::map<std::string, std::string>& defaults);
    // The keys whose fetched values are activated and kept; empty (the start) takes every key.
    void SetKnownKeys(std::set<std::string> keys);
    // Says why a fetched value of a known key is refused (nothing when it is taken); a refused value keeps
    // the key's earlier activated value. Runs on the service thread.
    using ValueCheck =
        std::function<std::optional<std::string>(const std::string& key, const std::string& text)>;
    void SetValueCheck(ValueCheck check);
    // The activated value, else the default; nothing when neither exists.
    std::optional<std::string> GetString(const std::string& key) const;

#ifdef __EMSCRIPTEN__
    // The page's fetch `id` has ended (the page calls this): `how` 0 answered with `status`, `body` and the
    // answering address in `detail`; 1 no answer (the error in `detail`); 2 none in time; 3 too large.
    void PageFetchEnded(int id, int how, int status, const std::string& retryAfter, const std::string& body,
                        const std::string& detail);
#endif
    // Stops a running fetch (its `done` sees Canceled) and forgets every value, the URL and the time limit,
    // as a new process would start (tests). The kept file stays.
    void Reset();

private:
    struct Job;
    struct Result;

    RemoteConfig();
    void RunJob(Job* job, std::function<void(FetchOutcome)> done);
    void Finish(const Result& result, std::function<void(FetchOutcome)>& done);
    // Joins a finished (or stopping) job; main thread.
    void JoinJob();
    void LoadCacheLocked() const;
    void WriteCacheLocked() const;

    mutable std::mutex mutex_;
    std::string url_;
    float timeoutSeconds_ = kDefaultTimeoutSeconds;
    FetchStatus lastStatus_ = FetchStatus::Pending;
    mutable int64_t lastFetchTime_ = 0;
    int64_t throttledUntil_ = 0;
    int64_t fetchStartedAt_ = 0;
    bool hasFetched_ = false;
    std::map<std::string, std::string> fetched_;
    // Loaded from the kept file on first need.
    mutable bool cacheLoaded_ = false;
    mutable std::string cachePath_;
    mutable std::map<std::string, std::string> active_;
    std::map<std::string, std::string> defaults_;
    std::set<std::string> knownKeys_;
    ValueCheck valueCheck_;

    std::unique_ptr<Job> job_;
};

}  // namespace Ombrix::Engine
