#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

namespace {
struct RegistryState {
    std::vector<Component*> all;
    // The enabled ones of `all` whose type overrides Update, LateUpdate, FixedUpdate, by serial: the walks of
    // every frame. `changes` counts each list's insertions and removals, so that a walk can find its place.
    std::vector<Component*> hooked[3];
    uint64_t changes[3] = {0, 0, 0};
    std::vector<Ref<Component>> pendingStart;
    size_t removed = 0;
    uint64_t nextSerial = 1;
    std::vector<void (*)()> walkHooks;
    uint64_t walks = 0;
    bool walking = false;
    uint64_t visiting = 0;  // serial of the component whose Update runs
};

constexpr uint8_t kHookBits[3] = {Component::kUpdate, Component::kLateUpdate, Component::kFixedUpdate};
enum HookList { kUpdates, kLateUpdates, kFixedUpdates };

RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

// Component::isActiveAndEnabled, inline: most components of a pooled board are idle copies, tested every
// walk.
bool ComponentRegistry::Live(const Component* c) {
    return c->enableCalled_ && c->enabled_ && !c->pendingDestroy_ && c->owner_ &&
           c->owner_->activeInHierarchy_;
}

// Index loops: components added during the walk are visited too; removed ones read as null.
template <class F>
void ComponentRegistry::ForEachLive(F&& f) {
    auto& all = State().all;
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (c && Live(c)) f(c);
    }
}

size_t ComponentRegistry::After(const std::vector<Component*>& list, uint64_t serial) {
    return size_t(std::upper_bound(list.begin(), list.end(), serial,
                                   [](uint64_t s, const Component* c) { return s < c->serial_; }) -
                  list.begin());
}

// In serial order, as a walk of `all` would go: a component enabled during the walk is visited when it comes
// after the one being visited, one disabled is not visited any more.
template <class F>
void ComponentRegistry::ForEachHooked(int list, F&& f) {
    auto& s = State();
    auto& hooked = s.hooked[list];
    for (size_t i = 0; i < hooked.size();) {
        Component* c = hooked[i];
        uint64_t serial = c->serial_, changes = s.changes[list];
        if (Live(c)) f(c);
        i = s.changes[list] == changes ? i + 1 : After(hooked, serial);
    }
}

void ComponentRegistry::Add(Component* component) {
    auto& s = State();
    component->registryIndex_ = s.all.size();
    component->serial_ = s.nextSerial++;
    s.all.push_back(component);
}

void ComponentRegistry::Remove(Component* component) {
    auto& s = State();
    size_t i = component->registryIndex_;
    if (i < s.all.size() && s.all[i] == component) {
        s.all[i] = nullptr;
        ++s.removed;
    }
    component->registryIndex_ = size_t(-1);
    SetHooked(component, false);
}

void ComponentRegistry::SetHooked(Component* component, bool on) {
    if (component->hookListed_ == on || (on && component->registryIndex_ == size_t(-1))) return;
    component->hookListed_ = on;
    for (int list = 0; list < 3; ++list) {
        if (!(component->hooks_ & kHookBits[list]) || (list == kUpdates && component->resting_)) continue;
        Hook(list, component, on);
    }
}

void ComponentRegistry::Hook(int list, Component* component, bool on) {
    auto& s = State();
    auto& hooked = s.hooked[list];
    size_t at = After(hooked, component->serial_);
    if (on) {
        hooked.insert(hooked.begin() + std::ptrdiff_t(at), component);
    } else if (at > 0 && hooked[at - 1] == component) {
        hooked.erase(hooked.begin() + std::ptrdiff_t(at - 1));
    }
    ++s.changes[list];
}

void ComponentRegistry::SetResting(Component* component, bool resting) {
    if (component->resting_ == resting) return;
    component->resting_ = resting;
    if (component->hookListed_ && (component->hooks_ & Component::kUpdate))
        Hook(kUpdates, component, !resting);
}

void ComponentRegistry::AddUpdateWalkHook(void (*hook)()) {
    State().walkHooks.push_back(hook);
}

uint64_t ComponentRegistry::UpdateWalks() {
    return State().walks;
}

bool ComponentRegistry::WalkedPast(const Component* component) {
    const auto& s = State();
    return !s.walking || component->serial_ < s.visiting;
}

bool ComponentRegistry::InUpdateOf(const Component* component) {
    const auto& s = State();
    return s.walking && component->serial_ == s.visiting;
}

void ComponentRegistry::QueueStart(Component* component) {
    State().pendingStart.emplace_back(component);
}

void ComponentRegistry::RunStarts() {
    auto& pending = State().pendingStart;
    // Starts may enable more components; those start in this same pass.
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i].Get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    // Components not ready now queue again when they are next enabled.
    pending.clear();
}

void ComponentRegistry::RunUpdates() {
    auto& s = State();
    ++s.walks;
    s.walking = true;
    s.visiting = 0;
    for (size_t i = 0; i < s.walkHooks.size(); ++i) s.walkHooks[i]();
    ForEachHooked(kUpdates, [&s](Component* c) {
        s.visiting = c->serial_;
        if (c->started_) c->Update();
    });
    s.walking = false;
}

void ComponentRegistry::RunLateUpdates() {
    ForEachHooked(kLateUpdates, [](Component* c) {
        if (c->started_) c->LateUpdate();
    });
}

void ComponentRegistry::RunFixedUpdates() {
    ForEachHooked(kFixedUpdates, [](Component* c) {
        if (c->started_) c->FixedUpdate();
    });
}

void ComponentRegistry::SendApplicationFocus(bool focused) {
    ForEachLive([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void ComponentRegistry::SendApplicationPause(bool paused) {
    ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void ComponentRegistry::SendApplicationQuit() {
    ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

const std::vector<Component*>& ComponentRegistry::All() {
    return State().all;
}

size_t ComponentRegistry::Count() {
    return State().all.size() - State().removed;
}

void ComponentRegistry::Compact() {
    auto& s = State();
    if (s.removed == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < s.all.size(); ++r) {
        if (!s.all[r]) continue;
        s.all[r]->registryIndex_ = w;
        s.all[w++] = s.all[r];
    }
    s.all.resize(w);
    s.removed = 0;
}

}  // namespace Ombrix::Engine
