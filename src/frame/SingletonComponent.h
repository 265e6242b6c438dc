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

// Base of a scene component that exists once. A second copy destroys its whole object when it wakes.
template <class T>
class SingletonComponent : public Engine::Component {
public:
    static T* Instance() {
        if (T* live = singleton.Get(); live && !live->sceneObject()->IsDestroyed()) return live;
        if (T* found = Engine::SceneManager::FindFirstObjectOfType<T>()) {
            singleton = Engine::Ref<T>(found);
            return found;
        }
        Engine::Log::Error(ShortTypeName(typeid(T)) + "is Null");
        return nullptr;
    }

    // True when a registered instance is alive; never searches.
    static bool IsInstanceValid() {
        T* live = singleton.Get();
        return live && !live->sceneObject()->IsDestroyed();
    }

    // Subclasses that override Awake call this first.
    void Awake() override {
        if (IsInstanceValid() && singleton.Get() != static_cast<T*>(this)) {
            isDuplicate_ = true;
            Engine::SceneObject::Destroy(sceneObject());
            return;
        }
        singleton = Engine::Ref<T>(static_cast<T*>(this));
    }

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
