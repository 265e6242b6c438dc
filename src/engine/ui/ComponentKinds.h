#pragma once

namespace Ombrix::Engine {
class Component;
class SceneObject;
}  // namespace Ombrix::Engine

namespace Ombrix::Engine::UI {

// Which of the UI's kinds a component is (or an object holds), as raycasts and group walks ask of every
// object they pass: found by casts once per component class and kept in a small table by class.
struct ComponentKinds {
    bool group = false;
    bool mask = false;
    bool graphic = false;

    static ComponentKinds Of(const Component& component);
    // Of every component on the object, pending destruction or not.
    static ComponentKinds On(const SceneObject& object);
};

}  // namespace Ombrix::Engine::UI
