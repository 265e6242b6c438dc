#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace Ombrix::Engine {

// Downloads PNG images over http(s) into textures, each on a worker thread of its own; a frame never waits
// on the network. Finished downloads are handed over on the main thread by Poll, which the owner calls
// once per frame. A picture that was taken is kept in the cache folder under a hash of its address, so the
// next start shows it without a request, for kKeepDays.
//
// Refused, each with one log line and an empty texture: an address that is not http(s); an https address
// when the HTTP client has no TLS; an answer that is not 2xx (redirects are not followed); a body over
// kMaxBodyBytes (reading stops there); a body that is not a PNG; a picture over kMaxSide on a side (read
// from its header, before decoding); a damaged or truncated PNG; no answer within the time limit.
class ImageDownloader {
public:
    static constexpr size_t kMaxBodyBytes = size_t(2) << 20;
    static constexpr int kMaxSide = 4096;
    static constexpr float kDefaultTimeoutSeconds = 5.0f;
    static constexpr const char* kCachePrefix = "image-";
    // A kept picture older than this is asked for again (and shown while the new one cannot be had).
    static constexpr int kKeepDays = 7;
    // Downloads running at once; later ones wait their turn.
    static constexpr size_t kMaxRunning = 4;

    // The texture is empty when the download was refused; `why` then says why.
    struct Result {
        std::string url;
        Texture texture;
        std::string why;
        bool fromCache = false;
    };
    using Done = std::function<void(const Result&)>;

    ImageDownloader();
    // Stops every running download and waits for its thread; no callback runs.
    ~ImageDownloader();
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    // Time limit of connecting, of each read, and of the whole download.
    void SetTimeout(float seconds);
    float timeout() const { return timeoutSeconds_; }

    // Starts a download; `done` runs later, from Poll, also when it is refused at once.
    void Download(const std::string& url, Done done);
    // Hands finished downloads to their callbacks; main thread.
    void Poll();
    // Blocks until every download started has finished, at most `seconds` (negative: the time limit and a
    // second more), then hands them over. Only for headless runs, so that simulated frames never race the
    // network; true when none is left.
    bool WaitForPending(float seconds = -1.0f);
    // Downloads started and not yet handed over.
    size_t pending() const { return jobs_.size(); }

    // The cache file of `url` (empty when there is no cache folder).
    static std::string CachePath(const std::string& url);
    // Whether `url` would be fetched at all; `why` says why not.
    static bool IsDownloadableUrl(const std::string& url, std::string* why = nullptr);

private:
    struct Job;
    static void Run(Job* job);
    // Starts waiting downloads while fewer than kMaxRunning run.
    void StartWaiting();

    float timeoutSeconds_ = kDefaultTimeoutSeconds;
    std::vector<std::unique_ptr<Job>> jobs_;
};

}  // namespace Ombrix::Engine
