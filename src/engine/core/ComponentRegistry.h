#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Ombrix::Engine {

// Every living component, in creation order; the frame loop walks it for Start and the reports, and for the
// per-frame hooks the components of each hook's own list (those whose type overrides it).
class ComponentRegistry {
public:
    static void Add(Component* component);
    static void Remove(Component* component);
    static void QueueStart(Component* component);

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
    template <class F>
    static void ForEachLive(F&& f);
    template <class F>
    static void ForEachHooked(int list, F&& f);
};

}  // namespace Ombrix::Engine
