#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/audio/AudioObjectController.h"
#include "presentation/audio/eSoundName.h"

namespace Ombrix::Audio {

// Plays a sound each time its object is activated, through an AudioObjectController.
class SetAudioEnable : public Engine::Component {
public:
    // The controller on the same object when not set.
    Engine::Ref<AudioObjectController> audioControl;
    eSoundName soundName = eSoundName::None;
    bool loop = false;
    float spatialBlendStart = 1.0f;

    void OnEnable() override;
};

}  // namespace Ombrix::Audio
