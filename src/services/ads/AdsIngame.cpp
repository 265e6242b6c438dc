/*
 * Switches off the scene object it sits on during Start.
 */
#include "services/ads/AdsIngame.h"

#include "engine/core/SceneObject.h"

void AdsIngame::Start() {
    sceneObject()->SetActive(false);
}
