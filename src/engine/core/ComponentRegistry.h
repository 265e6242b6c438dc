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
    // A resting component stays out of the Update walk (its other hooks still run) until it is set awake.
    static void SetResting(Component* component, bool resting);
    // Runs at the start of every Update walk, before any component's Update.
    static void AddUpdateWalkHook(void (*hook)());
    // Update walks begun so far.
    static uint64_t UpdateWalks();
    // The latest Update walk has gone past the component (always so outside a walk).
    static bool WalkedPast(const Component* component);
    // The Update walk is at this component now.
    static bool InUpdateOf(const Component* component);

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
    static void Hook(int list, Component* component, bool on);
};

}  // namespace Ombrix::Engine
