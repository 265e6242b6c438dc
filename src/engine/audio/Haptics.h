#pragma once

#include <vector>

namespace Ombrix::Engine {

// The device's vibration motor. Desktops have none: requests are recorded and nothing moves.
class Haptics {
public:
    static void Init();
    static bool IsInitialized();
    // Whether the device can vibrate (a desktop stand-in says yes so requests are kept).
    static bool HasVibrator();
    static void SetHasVibrator(bool value);
    // Vibrates for `milliseconds`; ignored when there is no vibrator or the value is not positive.
    static void Vibrate(int milliseconds);
    // Requested durations, oldest first.
    static const std::vector<int>& Requests();
    static void ClearRequests();
};

}  // namespace Ombrix::Engine
