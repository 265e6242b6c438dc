#pragma once

#include "frame/SingletonComponent.h"
#include "presentation/audio/HapticType.h"

namespace Ombrix::Audio {

// Haptic feedback: Sort 50 ms, Medium 100 ms, Hard 150 ms, while the player's vibration setting is on.
class VibrationManager : public SingletonComponent<VibrationManager> {
public:
    void Start() override;
    void Vibrate(HapticType hapticType);
    // Milliseconds a type asks for; 0 for None.
    static int DurationOf(HapticType hapticType);
};

}  // namespace Ombrix::Audio
