#pragma once

#include "frame/SingletonComponent.h"
#include "ui/BaseUI.h"

namespace Ombrix::UIManager {

// Base of a screen that exists once; the same rules as SingletonComponent.
template <class T>
class SingletonUI : public BaseUI {
public:
    // Logs "<Type>is Null" and returns null when there is none.
    static T* Instance() { return SingletonRules::Instance(singleton); }

    // True when a registered screen is alive; never searches.
    static bool IsInstanceValid() { return SingletonRules::IsLive(singleton); }
    // The registered screen when it is alive, else null; never searches, never logs.
    static T* TryInstance() { return IsInstanceValid() ? singleton.Get() : nullptr; }

    // Subclasses that override Awake call this first, and stop when isDuplicate() is true.
    void Awake() override { isDuplicate_ = !SingletonRules::Claim(singleton, static_cast<T*>(this)); }

protected:
    bool isDuplicate() const { return isDuplicate_; }

    static inline Engine::Ref<T> singleton;

private:
    bool isDuplicate_ = false;
};

}  // namespace Ombrix::UIManager
