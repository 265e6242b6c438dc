#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace Ombrix::Engine {

class SceneObject;
class Transform;
class Collider2D;
class Routine;
class RoutineHandle;
struct Contact2D;

// A behaviour attached to a scene object. Lifecycle, in order:
// Awake (once, on first activation) -> OnEnable (each activation) -> Start (once, before the first Update)
// -> Update / LateUpdate / FixedUpdate -> OnDisable (each deactivation) -> OnDestroy (once).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* sceneObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component's scene object; it ends when the object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Marks the component for destruction at the end of the frame.
    static void Destroy(Component* component);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics reports, delivered after the step.
    virtual void OnContactBegin(const Contact2D&) {}
    virtual void OnContactEnd(const Contact2D&) {}
    virtual void OnTriggerEnter(Collider2D*) {}
    virtual void OnTriggerExit(Collider2D*) {}

    // Application reports.
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // The per-frame hooks, as bits of which a component type overrides (SceneObject::AddComponent tells).
    static constexpr uint8_t kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllHooks = 7;

private:
    friend class SceneObject;
    friend class ComponentRegistry;
    friend class SceneManager;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    bool pendingDestroy_ = false;
    size_t registryIndex_ = size_t(-1);
    uint64_t serial_ = 0;        // creation order, the order of the registry's walks
    uint8_t hooks_ = kAllHooks;  // the frame loop calls only these
    bool hookListed_ = false;    // in the registry's hook lists: OnEnable ran and OnDisable has not since
    bool resting_ = false;       // left out of the Update walk (ComponentRegistry::SetResting)

    // Sets enableCalled_, and with it whether the frame loop's hook walks see the component.
    void SetEnableCalled(bool value);
};

}  // namespace Ombrix::Engine
