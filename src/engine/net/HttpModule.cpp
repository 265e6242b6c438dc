#include "engine/net/HttpModule.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <filesystem>

namespace Ombrix::Engine {

namespace {
struct Loaded {
    const OrchardHttpApi* api = nullptr;
    std::string why;
};

Loaded Load() {
    Loaded loaded;
#ifdef __EMSCRIPTEN__
    loaded.why = "the browser build has no network module";
#else
    const std::string prefix = std::string("the network module ") + HttpModule::kFileName + " ";
    // Kept loaded to the end: clients of it may be stopped from other threads until exit.
    void* library = dlopen(HttpModule::Path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        loaded.why = prefix + "cannot be loaded (" + (error ? error : "no reason given") + ")";
        return loaded;
    }
    auto entry = reinterpret_cast<OrchardHttpEntry>(dlsym(library, ORCHARD_HTTP_ENTRY));
    const OrchardHttpApi* api = entry ? entry() : nullptr;
    if (!api)
        loaded.why = prefix + "is not one (it has no " + ORCHARD_HTTP_ENTRY + ")";
    else if (api->version != ORCHARD_HTTP_API_VERSION)
        loaded.why = prefix + "is of version " + std::to_string(api->version) + ", not " +
                     std::to_string(ORCHARD_HTTP_API_VERSION);
    else if (!api->Open || !api->Close || !api->Stop || !api->Get || !api->Status || !api->Header)
        loaded.why = prefix + "lacks functions";
    else
        loaded.api = api;
#endif
    return loaded;
}
}  // namespace

std::string HttpModule::Path() {
#ifndef __EMSCRIPTEN__
    // By the binary's own folder rather than a run path: a sanitizer's dlopen is not called from the binary.
    std::error_code ec;
    const auto binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && binary.has_parent_path()) return (binary.parent_path() / kFileName).string();
#endif
    return kFileName;
}

const OrchardHttpApi* HttpModule::Get(std::string* why) {
    static const Loaded loaded = Load();
    if (why) *why = loaded.why;
    return loaded.api;
}

}  // namespace Ombrix::Engine
