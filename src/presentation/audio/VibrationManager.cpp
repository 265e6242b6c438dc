/*
 * Turns a haptic type into a duration in milliseconds and passes it to the device, provided the
 * player's setting and the hardware allow it.
 */
#include "presentation/audio/VibrationManager.h"

#include "engine/audio/Haptics.h"
#include "presentation/audio/AudioSettings.h"

namespace Ombrix::Audio {

void VibrationManager::Start() {
    Engine::Haptics::Init();
}

int VibrationManager::DurationOf(HapticType hapticType) {
    switch (hapticType) {
        case HapticType::Sort:
            return 50;
        case HapticType::Medium:
            return 100;
        case HapticType::Hard:
            return 150;
        case HapticType::None:
            break;
    }
    // None and values outside the enumeration give 0, which Vibrate takes as nothing to play.
    return 0;
}

void VibrationManager::Vibrate(HapticType hapticType) {
    if (!AudioSettings::Vibrate() || !Engine::Haptics::HasVibrator()) return;
    int ms = DurationOf(hapticType);
    if (ms > 0) Engine::Haptics::Vibrate(ms);
}

}  // namespace Ombrix::Audio
