/*
 * Fetches PNG pictures on worker threads and turns them into textures on the thread that calls
 * Poll. Download queues a Job, StartWaiting gives it a thread once a slot is free, and Run fills
 * in an image or a reason from the cache file or the network. Poll then joins the thread, makes
 * the texture and runs the callback. jobs_ has no lock and belongs to the calling thread; a worker
 * gets only its own Job, whose `finished` flag marks the hand-over.
 */
#include "engine/net/ImageDownloader.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/PngSniffer.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/CacheFolder.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/render/Image.h"

namespace Ombrix::Engine {

namespace {
using SteadyClock = std::chrono::steady_clock;

// Only `text` is lowered, so `prefix` must be given in lower case. The uint8_t cast keeps bytes
// above 127 in the range tolower accepts.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(uint8_t(text[i])) != prefix[i]) return false;
    return true;
}

// 64-bit FNV-1a of the address, as 16 hex digits.
std::string HashOf(const std::string& text) {
    // Cache file names come from this value; changing the calculation would leave pictures already
    // kept unfound.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Decodes a checked PNG into RGBA pixels; nothing and `why` when it cannot. Logs nothing (worker thread).
std::optional<Image> Decode(const std::string& bytes, std::string& why) {
    if (PngSniffer::Check(bytes, ImageDownloader::kMaxSide, why) != PngSniffer::Verdict::Png) {
        // The check can stop short of Png without giving a reason, when the bytes end too early.
        // Run lets that pass while the body still grows; here the bytes are final.
        if (why.empty()) why = "it is truncated";
        return std::nullopt;
    }
    return Image::TryDecodePng(bytes, why);
}
}  // namespace

// Held by unique_ptr because the worker keeps a raw pointer to it: the address must stay the same
// while jobs_ grows and shrinks.
struct ImageDownloader::Job {
    std::string url;
    std::string origin;
    std::string path;
    std::string cachePath;
    float timeoutSeconds = kDefaultTimeoutSeconds;
    Done done;
    std::thread thread;

    std::mutex mutex;
    // Points to the HttpClient on the worker's stack; guarded by `mutex`, since Stop reads it from
    // another thread.
    HttpClient* client = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    bool started = false;

    // Written by the worker before `finished`.
    std::optional<Image> image;
    std::string why;
    bool fromCache = false;

    void Stop() {
        // Set before the lock is taken: if the worker has not yet published its client, its
        // callbacks still see the flag and end the request.
        stop.store(true);
#ifndef __EMSCRIPTEN__
        std::lock_guard lock(mutex);
        if (client) client->Stop();
#endif
    }
};

ImageDownloader::ImageDownloader() = default;

ImageDownloader::~ImageDownloader() {
    // All are told to stop before the first join, so the threads wind down together instead of one
    // after another.
    for (auto& job : jobs_) job->Stop();
    for (auto& job : jobs_)
        if (job->thread.joinable()) job->thread.join();
}

void ImageDownloader::SetTimeout(float seconds) {
    // NaN, infinity, zero and negative values give the default. Downloads already queued keep the
    // limit they copied.
    timeoutSeconds_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : kDefaultTimeoutSeconds;
}

std::string ImageDownloader::CachePath(const std::string& url) {
    return CacheFolder::File(kCachePrefix + HashOf(url) + ".png");
}

bool ImageDownloader::IsDownloadableUrl(const std::string& url, std::string* why) {
    std::string reason;
    bool ok = RemoteConfig::IsFetchableUrl(url, &reason);
#ifndef ORCHARD_HTTP_TLS
    if (ok && StartsWithNoCase(url, "https://")) {
        ok = false;
        reason = "https:// is not available in this build (the HTTP client has no TLS)";
    }
#endif
    if (why) *why = reason;
    return ok;
}

void ImageDownloader::Download(const std::string& url, Done done) {
    auto job = std::make_unique<Job>();
    job->url = url;
    job->done = std::move(done);
    job->timeoutSeconds = timeoutSeconds_;
    bool refused = !IsDownloadableUrl(url, &job->why);
#ifdef __EMSCRIPTEN__
    // A page has no threads or sockets for this client.
    if (!refused) job->why = "the browser build does not download pictures";
    refused = true;
#endif
    if (refused) {
        // A refused address is queued as a finished job without a thread, so its callback runs
        // from Poll and not inside Download.
        job->finished.store(true);
        jobs_.push_back(std::move(job));
        return;
    }
    const size_t afterScheme = StartsWithNoCase(url, "https://") ? 8 : 7;
    const size_t hostEnd = url.find_first_of("/?#", afterScheme);
    job->origin = url.substr(0, hostEnd);
    std::string path = hostEnd == std::string::npos ? std::string() : url.substr(hostEnd);
    if (size_t hash = path.find('#'); hash != std::string::npos) path.resize(hash);
    if (path.empty() || path[0] != '/') path.insert(0, "/");
    job->path = path;
    job->cachePath = CachePath(url);
    jobs_.push_back(std::move(job));
    StartWaiting();
}

void ImageDownloader::StartWaiting() {
    // Counted anew from the flags. A finished job frees its slot even before Poll has joined its
    // thread.
    size_t running = 0;
    for (const auto& job : jobs_)
        if (job->started && !job->finished.load()) ++running;
    for (auto& job : jobs_) {
        if (running >= kMaxRunning) break;
        if (job->started || job->finished.load()) continue;
        job->started = true;
        job->thread = std::thread(&ImageDownloader::Run, job.get());
        ++running;
    }
}

void ImageDownloader::Run(Job* job) {
    // A kept copy first: no request when it is a good picture and recent. An older one is asked for again,
    // and shown still when the new one cannot be had.
    std::optional<Image> stale;
    if (!job->cachePath.empty()) {
        std::string error;
        if (auto kept = RegularFile::Read(job->cachePath, kMaxBodyBytes, error)) {
            std::string why;
            if (auto image = Decode(*kept, why)) {
                std::error_code ec;
                auto written = std::filesystem::last_write_time(job->cachePath, ec);
                // When the file's time cannot be read, the picture counts as old and is asked for
                // again.
                bool recent = !ec && std::filesystem::file_time_type::clock::now() - written <
                                         std::chrono::hours(24 * kKeepDays);
                if (recent) {
                    job->image = std::move(image);
                    job->fromCache = true;
                    job->finished.store(true);
                    return;
                }
                stale = std::move(image);
            } else {
                ::unlink(job->cachePath.c_str());
            }
        }
    }
    // The client limits each single wait, so a server sending small pieces could go on far longer.
    // This deadline covers the sum and is checked as each piece arrives.
    const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                   std::chrono::duration<float>(job->timeoutSeconds));
    std::string body;
    std::string refused;
#ifdef __EMSCRIPTEN__
    refused = "the browser build does not download pictures";
    (void)deadline;
#else
    int status = 0;
    bool answered = false;
    // Why the network module cannot be had, when it cannot.
    std::string unavailable;
    try {
        HttpClient client(job->origin, job->timeoutSeconds);
        unavailable = client.unavailable();
        // Caught below, where the reason becomes the module's own message or, if there is none, an
        // unusable address.
        if (!client.valid()) throw std::invalid_argument("invalid client");
        {
            std::lock_guard lock(job->mutex);
            job->client = &client;
        }
        auto onResponse = [&](const HttpClient::Response& response) {
            answered = true;
            status = response.status();
            if (status < 200 || status > 299) {
                refused = "the server answered HTTP " + std::to_string(status);
                return false;
            }
            const std::string length = response.header("Content-Length");
            // At most 18 digits fit in 64 bits without overflow. A missing or longer length is not
            // judged here; the count in onContent still applies.
            if (!length.empty() && length.size() < 19 &&
                std::strtoull(length.c_str(), nullptr, 10) > kMaxBodyBytes) {
                refused = "the body of " + length + " bytes is larger than " + std::to_string(kMaxBodyBytes);
                return false;
            }
            return !job->stop.load();
        };
        auto onContent = [&](const char* data, size_t length) {
            if (job->stop.load()) return false;
            if (SteadyClock::now() > deadline) {
                refused = "no whole answer within the time limit";
                return false;
            }
            // Tested before appending, so `body` does not grow past 2097152 bytes whatever length
            // the server announced.
            if (body.size() + length > kMaxBodyBytes) {
                refused = "the body is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
                return false;
            }
            body.append(data, length);
            std::string why;
            // Checks all bytes so far with each piece, so a body that is no PNG, or too large a
            // picture, ends the download early.
            if (PngSniffer::Check(body, kMaxSide, why) == PngSniffer::Verdict::Refused) {
                refused = why;
                return false;
            }
            return true;
        };
        const bool whole = client.Get(job->path, onResponse, onContent);
        {
            // Cleared while `client` still exists, so that a later Stop finds null instead of a
            // destroyed object.
            std::lock_guard lock(job->mutex);
            job->client = nullptr;
        }
        // A reason set by a callback comes first, because Get also fails when a callback ends the
        // request and its error would hide the real cause.
        if (refused.empty() && job->stop.load()) {
            refused = "stopped";
        } else if (refused.empty() && !whole) {
            refused = answered ? "the answer broke off (" + client.error() + ")"
                               : "no answer (" + client.error() + ")";
        }
    } catch (const std::exception&) {
        refused = unavailable.empty() ? "the address cannot be used" : unavailable;
    }
#endif
    if (refused.empty()) {
        if (auto image = Decode(body, refused)) {
            job->image = std::move(image);
            // Only bytes that decoded are kept, and as received, not encoded again.
            if (!job->cachePath.empty()) AtomicFile::Replace(job->cachePath, body);
        }
    }
    // Any refusal, even an HTTP 404, falls back to the old picture, but a stop does not. The file
    // is not rewritten, so it stays old and the next download asks again.
    if (!refused.empty() && stale && !job->stop.load()) {
        job->image = std::move(stale);
        job->fromCache = true;
        refused.clear();
    }
    job->why = refused;
    // Must be the last write: once Poll sees it, it reads the image and the reason.
    job->finished.store(true);
}

bool ImageDownloader::WaitForPending(float seconds) {
    // With the default limit of 5 seconds, a negative value waits up to 6.
    const float limit = seconds < 0.0f ? timeoutSeconds_ + 1.0f : seconds;
    const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                   std::chrono::duration<float>(limit));
    // What comes in may start more (waiting ones, the full picture after the list): those count too.
    for (;;) {
        // Polls before looking at the clock, so a limit of 0 still hands over what has finished.
        Poll();
        if (jobs_.empty() || SteadyClock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return jobs_.empty();
}

void ImageDownloader::Poll() {
    // Finished jobs leave jobs_ before any callback runs, because a callback may call Download,
    // which adds to jobs_ and would upset the loop over it.
    std::vector<std::unique_ptr<Job>> done;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if ((*it)->finished.load()) {
            // Jobs refused at once never had a thread. For the others the wait is short, as the
            // worker sets `finished` last.
            if ((*it)->thread.joinable()) (*it)->thread.join();
            done.push_back(std::move(*it));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    // Fills the freed slots first, so a slow callback does not hold up waiting downloads.
    StartWaiting();
    for (auto& job : done) {
        Result result;
        result.url = job->url;
        result.fromCache = job->fromCache;
        if (job->image) {
            // The texture is made here and not in Run, which leaves only decoded pixels in the
            // job.
            result.texture = Texture::FromImage(*job->image);
        } else {
            result.why = job->why.empty() ? "it is not a picture" : job->why;
            Log::Warning("ImageDownloader: refused " + RemoteConfig::ForLog(job->url) + ": " + result.why);
        }
        if (job->done) job->done(result);
    }
}

}  // namespace Ombrix::Engine
