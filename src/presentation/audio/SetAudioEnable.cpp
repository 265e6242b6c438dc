/*
 * On each activation, sets up an audio controller and plays the configured sound through it,
 * looping or once.
 */
#include "presentation/audio/SetAudioEnable.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Audio {

void SetAudioEnable::OnEnable() {
    // An assigned controller takes precedence; one found here is kept for later activations.
    if (!audioControl) audioControl = sceneObject()->GetComponent<AudioObjectController>();
    AudioObjectController* control = audioControl.Get();
    if (!control) {
        Engine::Log::Error("audioControl is null");
        return;
    }
    // Blend and loop are set before the shot is requested.
    control->SetSpatialBlend(spatialBlendStart);
    control->SetLoop(loop);
    if (loop)
        control->ShotAudioClip(soundName, -1, 1.0f);
    else
        control->ShotAudioClipNoAdd(soundName, -1);
}

}  // namespace Ombrix::Audio
