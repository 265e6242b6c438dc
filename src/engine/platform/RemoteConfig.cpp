#include "engine/platform/RemoteConfig.h"

namespace Ombrix::Engine {

RemoteConfig& RemoteConfig::Get() {
    static RemoteConfig config;
    return config;
}

void RemoteConfig::Configure(const std::string& url, float timeoutSeconds) {
    std::lock_guard lock(mutex_);
    url_ = url;
    timeoutSeconds_ = timeoutSeconds;
}

void RemoteConfig::Fetch(std::function<void(FetchStatus)> done) {
    {
        std::lock_guard lock(mutex_);
        // Offline: no address to ask.
        lastStatus_ = FetchStatus::Failure;
    }
    if (done) done(FetchStatus::Failure);
}

RemoteConfig::FetchStatus RemoteConfig::lastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return lastStatus_;
}

void RemoteConfig::ActivateFetched() {
    std::lock_guard lock(mutex_);
    for (auto& [key, value] : fetched_) active_[key] = value;
}

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

std::optional<std::string> RemoteConfig::GetString(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

void RemoteConfig::Reset() {
    std::lock_guard lock(mutex_);
    fetched_.clear();
    active_.clear();
    defaults_.clear();
    lastStatus_ = FetchStatus::Pending;
}

}  // namespace Ombrix::Engine
