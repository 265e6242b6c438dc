/*
 * Wraps the network module's table of C functions in a class with std::function callbacks. The
 * constructor fetches the table and opens a client, Get runs one request, and the destructor
 * closes the client. Get passes the module two plain functions and a Call as their user pointer,
 * through which they reach the caller's callbacks.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/HttpModule.h"

namespace Ombrix::Engine {

namespace {
constexpr size_t kErrorBytes = 256;

struct Call {
    // References to Get's own parameters, so a Call must not outlive that Get.
    HttpClient::OnResponse& onResponse;
    HttpClient::OnContent& onContent;
    std::exception_ptr thrown;
};

int ResponseArrived(void* user, const OrchardHttpResponse* response) {
    auto* call = static_cast<Call*>(user);
    try {
        return call->onResponse(HttpClient::Response(response)) ? 1 : 0;
    } catch (...) {
        // An exception must not unwind through the module's C functions; it is kept here and the
        // zero ends the request.
        call->thrown = std::current_exception();
        return 0;
    }
}

int ContentArrived(void* user, const char* data, size_t size) {
    auto* call = static_cast<Call*>(user);
    try {
        return call->onContent(data, size) ? 1 : 0;
    } catch (...) {
        call->thrown = std::current_exception();
        return 0;
    }
}
}  // namespace

int HttpClient::Response::status() const {
    return HttpModule::Get()->Status(response_);
}

std::string HttpClient::Response::header(const char* name) const {
    const char* value = HttpModule::Get()->Header(response_, name);
    return value ? value : "";
}

HttpClient::HttpClient(const std::string& origin, float timeoutSeconds) {
    api_ = HttpModule::Get(&unavailable_);
    if (!api_) {
        error_ = unavailable_;
        return;
    }
    char error[kErrorBytes] = "";
    client_ = api_->Open(origin.c_str(), double(timeoutSeconds), error, sizeof error);
    if (!client_) error_ = error;
}

HttpClient::~HttpClient() {
    if (client_) api_->Close(client_);
}

void HttpClient::Stop() {
    if (client_) api_->Stop(client_);
}

bool HttpClient::Get(const std::string& path, OnResponse onResponse, OnContent onContent) {
    if (!client_) return false;
    // Calling an empty std::function would throw, so a missing callback becomes one that accepts
    // everything.
    if (!onResponse) onResponse = [](const Response&) { return true; };
    if (!onContent) onContent = [](const char*, size_t) { return true; };
    Call call{onResponse, onContent, nullptr};
    char error[kErrorBytes] = "";
    const bool ok =
        api_->Get(client_, path.c_str(), &ResponseArrived, &ContentArrived, &call, error, sizeof error) != 0;
    // Comes before error_ is written, so error() keeps its earlier text when a callback threw.
    if (call.thrown) std::rethrow_exception(call.thrown);
    error_ = ok ? std::string() : std::string(error);
    return ok;
}

}  // namespace Ombrix::Engine
