#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

namespace {
struct RegistryState {
    std::vector<Component*> all;
    // Those of `all` whose type overrides Update, LateUpdate, FixedUpdate: the walks of every frame.
    std::vector<Component*> hooked[3];
    std::vector<Ref<Component>> pendingStart;
    size_t removed = 0;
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

template <class F>
void ComponentRegistry::ForEachHooked(int list, F&& f) {
    auto& hooked = State().hooked[list];
    for (size_t i = 0; i < hooked.size(); ++i) {
        Component* c = hooked[i];
        if (c && Live(c)) f(c);
    }
}

void ComponentRegistry::Add(Component* component) {
    auto& s = State();
    component->registryIndex_ = s.all.size();
    s.all.push_back(component);
    for (int list = 0; list < 3; ++list) {
        if (!(component->hooks_ & kHookBits[list])) continue;
        component->hookIndex_[list] = s.hooked[list].size();
        s.hooked[list].push_back(component);
    }
}

void ComponentRegistry::Remove(Component* component) {
    auto& s = State();
    size_t i = component->registryIndex_;
    if (i < s.all.size() && s.all[i] == component) {
        s.all[i] = nullptr;
        ++s.removed;
    }
    component->registryIndex_ = size_t(-1);
    for (int list = 0; list < 3; ++list) {
        size_t h = component->hookIndex_[list];
        if (h < s.hooked[list].size() && s.hooked[list][h] == component) s.hooked[list][h] = nullptr;
        component->hookIndex_[list] = size_t(-1);
    }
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
    ForEachHooked(kUpdates, [](Component* c) {
        if (c->started_) c->Update();
    });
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
    for (int list = 0; list < 3; ++list) {
        auto& hooked = s.hooked[list];
        size_t kept = 0;
        for (Component* c : hooked) {
            if (!c) continue;
            c->hookIndex_[list] = kept;
            hooked[kept++] = c;
        }
        hooked.resize(kept);
    }
}

}  // namespace Ombrix::Engine
