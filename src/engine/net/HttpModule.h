#pragma once

#include <string>

#include "engine/net/HttpModuleApi.h"

namespace Ombrix::Engine {

// The network module (HttpModuleApi.h), loaded when the first request starts rather than at the program's
// start: the HTTP library brings TLS and compressors whose loading and set-up cost a start more than the rest
// of it, and most runs never ask the network. Found beside the binary.
class HttpModule {
public:
    static constexpr const char* kFileName = "liborchard_http.so";

    // The module's functions, loaded by the first call (from any thread; others wait for it), or null when it
    // cannot be had: `why` (when given) then says why, in words fit for a log line. Tried once per process.
    static const OrchardHttpApi* Get(std::string* why = nullptr);
    // Where it is looked for: beside the running binary.
    static std::string Path();
};

}  // namespace Ombrix::Engine
