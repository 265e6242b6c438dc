#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace Ombrix::Engine {

// Every living component, in creation order; the frame loop walks it for Start and the reports, and for the
// per-frame hooks each hook's own list: the enabled components whose type overrides it, in creation order
// too (a pool's idle copies are in none of them).
class ComponentRegistry {
public:
    static void Add(Component* component);
    static void Remove(Component* component);
    static void QueueStart(Component* component);
    // The component's OnEnable ran (`on`) or its OnDisable did: it joins or leaves its hook lists.
    static void SetHooked(Component* component, bool on);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunFixedUpdates();
    static void SendApplicationFocus(bool focused);
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();

    // Living components; null entries are removed ones not yet compacted.
    static const std::vector<Component*>& All();
    static size_t Count();
    static void Compact();

private:
    static bool Live(const Component* component);
    // The first place in a hook list whose component came after `serial`.
    static size_t After(const std::vector<Component*>& list, uint64_t serial);
    template <class F>
    static void ForEachLive(F&& f);
    template <class F>
    static void ForEachHooked(int list, F&& f);
};

}  // namespace Ombrix::Engine
