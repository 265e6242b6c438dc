#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace Ombrix {

// Readable type name for messages ("GameData"), without namespaces.
std::string ShortTypeName(const std::type_info& type);

// The rules shared by the scene singleton bases, on the base's `singleton` slot.
namespace SingletonRules {

// Registered, and neither it nor its object destroyed.
template <class T>
bool IsLive(const Engine::Ref<T>& slot) {
    T* live = slot.Get();
    if (!live || !live->sceneObject() || live->sceneObject()->IsDestroyed()) return false;
    // A component destroyed on its own is no longer listed by its object.
    if (live->sceneObject()->template GetComponent<T>() == live) return true;
    for (T* c : live->sceneObject()->template GetComponents<T>())
        if (c == live) return true;
    return false;
}

// The registered instance, or the first active one found in the loaded scenes. Never creates one.
template <class T>
T* Instance(Engine::Ref<T>& slot) {
    if (IsLive(slot)) return slot.Get();
    if (T* found = Engine::SceneManager::FindFirstObjectOfType<T>()) {
        slot = Engine::Ref<T>(found);
        return found;
    }
    Engine::Log::Error(ShortTypeName(typeid(T)) + "is Null");
    return nullptr;
}

// The creation hook: registers `self`, or, when another living instance is registered, destroys the whole
// object of `self` and returns false. The copy is deactivated at once, so nothing on it or under it wakes
// or runs before it goes at the end of the frame.
template <class T>
bool Claim(Engine::Ref<T>& slot, T* self) {
    if (IsLive(slot) && slot.Get() != self) {
        Engine::SceneObject* object = self->sceneObject();
        object->SetActive(false);
        Engine::SceneObject::Destroy(object);
        return false;
    }
    slot = Engine::Ref<T>(self);
    return true;
}

}  // namespace SingletonRules

// Base of a scene component that exists once. A second copy destroys its whole object when it wakes.
// `Base` is the component class it derives from (a screen base for screens that exist once).
template <class T, class Base = Engine::Component>
class SingletonComponent : public Base {
public:
    // Logs "<Type>is Null" and returns null when there is none.
    static T* Instance() { return SingletonRules::Instance(singleton); }

    // True when a registered instance is alive; never searches.
    static bool IsInstanceValid() { return SingletonRules::IsLive(singleton); }
    // The registered instance when it is alive, else null; never searches, never logs.
    static T* TryInstance() { return IsInstanceValid() ? singleton.Get() : nullptr; }

    // Subclasses that override Awake call this first, and stop when isDuplicate() is true.
    void Awake() override { isDuplicate_ = !SingletonRules::Claim(singleton, static_cast<T*>(this)); }

protected:
    // True on a copy that destroyed itself because another was registered first.
    bool isDuplicate() const { return isDuplicate_; }

    static inline Engine::Ref<T> singleton;

private:
    bool isDuplicate_ = false;
};

// A plain object made on first use and never replaced.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace Ombrix
