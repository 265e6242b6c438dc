/*
 * Turns changes of a component's enabled flag into OnEnable and OnDisable calls, and passes
 * routines and destruction on to the scheduler and the scene manager. The enableCalled_ flag keeps
 * the two callbacks paired, and the registry's hook lists change along with it. Routines belong to
 * the scene object, so stopping them all also stops those started by its other components.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"

namespace Ombrix::Engine {

Component::~Component() {
    ComponentRegistry::Remove(this);
}

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return owner_ ? owner_->name : none;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (value && !enableCalled_) {
        // Set before the callback, so that an OnEnable which disables the component again gets its
        // matching OnDisable.
        SetEnableCalled(true);
        // OnEnable may destroy this component; the reference is tested before any member is
        // touched again.
        Ref<Component> self(this);
        OnEnable();
        if (self && !started_) ComponentRegistry::QueueStart(this);
    } else if (!value && enableCalled_) {
        SetEnableCalled(false);
        OnDisable();
    }
}

void Component::SetEnableCalled(bool value) {
    enableCalled_ = value;
    ComponentRegistry::SetHooked(this, value);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && enableCalled_ && owner_ && owner_->activeInHierarchy() && !pendingDestroy_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '" + name() + "' is inactive");
        return RoutineHandle();
    }
    return RoutineScheduler::Get().Start(owner_, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    if (owner_) RoutineScheduler::Get().StopAllOwnedBy(owner_);
}

void Component::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    SceneManager::QueueDestroy(component);
}

}  // namespace Ombrix::Engine
