/*
 * Finds the device identifier once and caches it, an empty result included, so a missing one is
 * not reported on later calls. Get runs ReadIdentifier when nothing is cached; the environment
 * variable decides whenever it is set, and the machine id file is read only when it is not.
 * Pointing to another file drops the cache, so the next Get reads again.
 */
#include "engine/platform/DeviceId.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace Ombrix::Engine {

namespace {
struct DeviceIdState {
    std::optional<std::string> cached;
    std::string machineIdFile = DeviceId::kMachineIdFile;
};

DeviceIdState& State() {
    static DeviceIdState state;
    return state;
}

// Far more than any machine id.
constexpr size_t kMaxFileBytes = 4096;

// Text made only of blanks gives an empty string, which the callers treat as no identifier.
std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

std::string ReadIdentifier() {
    // A variable that is set but blank ends the search with an empty identifier; the file is not
    // tried.
    if (const char* variable = std::getenv(DeviceId::kVariable)) {
        std::string id = Trimmed(variable);
        if (id.empty())
            Log::Error(std::string("DeviceId: ") + DeviceId::kVariable +
                       " is set but empty; there is no device identifier, so player data is kept in memory "
                       "only and not saved");
        return id;
    }
    const std::string& file = State().machineIdFile;
    // A regular file of a few bytes; anything else (a FIFO, a device, a huge file) is not waited on.
    std::string text, error;
    // Only Failed stops here; other results go on with whatever the text holds, and an empty one
    // is reported below.
    if (AtomicFile::ReadAll(file, text, &error, kMaxFileBytes) == AtomicFile::ReadResult::Failed) {
        Log::Error("DeviceId: " + error +
                   "; there is no device identifier, so player data is kept in memory "
                   "only and not saved");
        return {};
    }
    std::string id = Trimmed(text);
    if (id.empty())
        Log::Error(
            "DeviceId: " + file + " is missing or empty and " + DeviceId::kVariable +
            " is not set; there is no device identifier, so player data is kept in memory only and not "
            "saved");
    return id;
}
}  // namespace

const std::string& DeviceId::Get() {
    auto& s = State();
    if (!s.cached) s.cached = ReadIdentifier();
    return *s.cached;
}

void DeviceId::Reset() {
    State().cached.reset();
}

void DeviceId::SetMachineIdFile(const std::string& path) {
    State().machineIdFile = path;
    Reset();
}

}  // namespace Ombrix::Engine
