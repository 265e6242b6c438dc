// The network module: cpp-httplib (with OpenSSL, zlib and brotli) behind the plain interface of
// HttpModuleApi.h. Built as liborchard_http.so beside the binaries and loaded by HttpModule.

#include <httplib.h>

#include <cstdio>
#include <exception>
#include <string>

#include "engine/net/HttpLimits.h"
#include "engine/net/HttpModuleApi.h"

struct OrchardHttpClient {
    explicit OrchardHttpClient(const std::string& origin) : client(origin) {}
    httplib::Client client;
};

// A borrowed view of httplib's answer. It lives on the stack of Get, so the pointer given to
// onResponse must not be kept after that callback returns.
struct OrchardHttpResponse {
    const httplib::Response* response;
};

namespace {

// Cuts the text to fit and still ends it with a zero; a null or zero-sized buffer is left alone.
void Say(char* error, size_t size, const std::string& text) {
    if (error && size > 0) std::snprintf(error, size, "%s", text.c_str());
}

// The client returned belongs to the caller, who releases it with Close. Standard exceptions
// become a null result with a message, since they must not cross a C interface.
OrchardHttpClient* Open(const char* origin, double seconds, char* error, size_t errorSize) {
    try {
        auto* client = new OrchardHttpClient(origin);
        if (!client->client.is_valid()) {
            delete client;
            Say(error, errorSize, "invalid client");
            return nullptr;
        }
        Ombrix::Engine::LimitClient(client->client, float(seconds));
        return client;
    } catch (const std::exception& e) {
        Say(error, errorSize, e.what());
        return nullptr;
    }
}

void Close(OrchardHttpClient* client) {
    delete client;
}

// Closes the socket, so a Get blocked on it in another thread ends with an error.
void Stop(OrchardHttpClient* client) {
    client->client.stop();
}

// Returns 1 for a completed exchange whatever its status, so a 404 is also 1 and Status must be
// asked. A callback that returns 0 cancels the transfer, which ends as 0 with an error text.
int Get(OrchardHttpClient* client, const char* path, OrchardHttpOnResponse onResponse,
        OrchardHttpOnContent onContent, void* user, char* error, size_t errorSize) {
    try {
        auto response = client->client.Get(
            path,
            [&](const httplib::Response& answer) {
                const OrchardHttpResponse view{&answer};
                return onResponse(user, &view) != 0;
            },
            [&](const char* data, size_t size) { return onContent(user, data, size) != 0; });
        if (response) return 1;
        Say(error, errorSize, httplib::to_string(response.error()));
    } catch (const std::exception& e) {
        Say(error, errorSize, e.what());
    }
    return 0;
}

int Status(const OrchardHttpResponse* response) {
    return response->response->status;
}

// The name is matched without regard to case. The pointer is into the response and dies with it.
const char* Header(const OrchardHttpResponse* response, const char* name) {
    auto found = response->response->headers.find(name);
    return found == response->response->headers.end() ? nullptr : found->second.c_str();
}

// The entries are matched by position, so their order must follow the fields of OrchardHttpApi.
const OrchardHttpApi kApi = {
    ORCHARD_HTTP_API_VERSION,
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    1,
#else
    0,
#endif
    &Open,
    &Close,
    &Stop,
    &Get,
    &Status,
    &Header,
};

}  // namespace

// C linkage keeps the symbol name plain, so it can be looked up at run time.
extern "C" __attribute__((visibility("default"))) const OrchardHttpApi* orchard_http_api() {
    return &kApi;
}
