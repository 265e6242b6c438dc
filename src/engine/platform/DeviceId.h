#pragma once

#include <string>

namespace Ombrix::Engine {

// The device's unique identifier: the environment variable ORCHARD_DEVICE_ID when it is set, else the
// contents of /etc/machine-id. Read once per run. Empty means there is none; that is logged once, clearly.
class DeviceId {
public:
    static const std::string& Get();
    // Forgets the cached identifier so the next Get reads again (tests change the variable).
    static void Reset();
    // Where the machine identifier is read from (tests point it elsewhere); Reset is implied.
    static void SetMachineIdFile(const std::string& path);

    static constexpr const char* kVariable = "ORCHARD_DEVICE_ID";
    static constexpr const char* kMachineIdFile = "/etc/machine-id";
};

}  // namespace Ombrix::Engine
