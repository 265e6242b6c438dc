#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Ombrix::Engine {

// The remote configuration service: one document of keys, each holding a text value. Fetched values become
// readable once activated; a key with no activated value reads as its registered default.
class RemoteConfig {
public:
    enum class FetchStatus { Success, Throttled, Failure, Pending };

    static RemoteConfig& Get();

    // Where to fetch from; an empty URL makes every fetch fail at once.
    void Configure(const std::string& url, float timeoutSeconds);
    const std::string& url() const { return url_; }

    // Starts a fetch; `done` runs when it ends, possibly on another thread.
    void Fetch(std::function<void(FetchStatus)> done);
    FetchStatus lastFetchStatus() const;
    // Makes the last fetched values readable.
    void ActivateFetched();
    void SetDefaults(const std::map<std::string, std::string>& defaults);
    // The activated value, else the default; nothing when neither exists.
    std::optional<std::string> GetString(const std::string& key) const;
    // Forgets every value (tests).
    void Reset();

private:
    mutable std::mutex mutex_;
    std::string url_;
    float timeoutSeconds_ = 3.0f;
    FetchStatus lastStatus_ = FetchStatus::Pending;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> defaults_;
};

}  // namespace Ombrix::Engine
