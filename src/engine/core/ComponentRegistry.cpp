#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

namespace {
struct RegistryState {
    std::vector<Component*> all;
    std::vector<Ref<Component>> pendingStart;
    size_t removed = 0;
};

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

template <class F>
void ComponentRegistry::ForEachLive(F&& f) {
    auto& all = State().all;
    // Index loop: components added during the walk are visited too; removed ones read as null.
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (c && Live(c)) f(c);
    }
}

void ComponentRegistry::Add(Component* component) {
    component->registryIndex_ = State().all.size();
    State().all.push_back(component);
}

void ComponentRegistry::Remove(Component* component) {
    auto& s = State();
    size_t i = component->registryIndex_;
    if (i < s.all.size() && s.all[i] == component) {
        s.all[i] = nullptr;
        ++s.removed;
    }
    component->registryIndex_ = size_t(-1);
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
    ForEachLive([](Component* c) {
        if (c->started_) c->Update();
    });
}

void ComponentRegistry::RunLateUpdates() {
    ForEachLive([](Component* c) {
        if (c->started_) c->LateUpdate();
    });
}

void ComponentRegistry::RunFixedUpdates() {
    ForEachLive([](Component* c) {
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
