#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>

#include "engine/net/HttpModuleApi.h"

namespace Ombrix::Engine {

// One HTTP client of the network module (HttpModule) for one origin ("http(s)://host[:port]"): each wait
// (connecting, a read, a write) at most the time limit, no redirect followed.
class HttpClient {
public:
    // The status line and headers of an answer, readable while its callback runs.
    class Response {
    public:
        explicit Response(const OrchardHttpResponse* response) : response_(response) {}
        int status() const;
        // The header's value; empty when absent.
        std::string header(const char* name) const;

    private:
        const OrchardHttpResponse* response_;
    };
    // Each returns false to end the request.
    using OnResponse = std::function<bool(const Response&)>;
    using OnContent = std::function<bool(const char* data, size_t size)>;

    HttpClient(const std::string& origin, float timeoutSeconds);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Why the network module cannot be had; empty when it is loaded.
    const std::string& unavailable() const { return unavailable_; }
    // False when the module is missing or the origin cannot be used (error says why).
    bool valid() const { return client_ != nullptr; }
    // From any thread, while Get runs: it ends at its next read.
    void Stop();
    // True when the whole answer was read; else error() says why. An exception of a callback ends the
    // request and leaves Get.
    bool Get(const std::string& path, OnResponse onResponse, OnContent onContent);
    const std::string& error() const { return error_; }

private:
    const OrchardHttpApi* api_ = nullptr;
    OrchardHttpClient* client_ = nullptr;
    std::string unavailable_;
    std::string error_;
};

}  // namespace Ombrix::Engine
