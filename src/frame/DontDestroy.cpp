/*
 * Makes the object outlive scene loads, unless the base Awake found it a duplicate.
 */
#include "frame/DontDestroy.h"

void DontDestroy::Awake() {
    SingletonComponent::Awake();
    if (isDuplicate()) return;
    Ombrix::Engine::SceneObject::DontDestroyOnLoad(sceneObject());
}
