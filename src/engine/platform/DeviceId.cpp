#include "engine/platform/DeviceId.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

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

std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

std::string ReadIdentifier() {
    if (const char* variable = std::getenv(DeviceId::kVariable)) {
        std::string id = Trimmed(variable);
        if (id.empty())
            Log::Error(std::string("DeviceId: ") + DeviceId::kVariable +
                       " is set but empty; there is no device identifier, so player data is kept in memory "
                       "only and not saved");
        return id;
    }
    const std::string& file = State().machineIdFile;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    std::string id = Trimmed(text.str());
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
