#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Ombrix::Engine {

using Promise = Routine::promise_type;

namespace {
// Frame times are float sums; a wait that is due within this much counts as over.
constexpr double kTimeSlack = 1e-4;
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown error");
    }
}

detail::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
    wait = detail::ChildWait{child.Release()};
    return {};
}

bool RoutineHandle::IsRunning() const {
    return id_ != 0 && RoutineScheduler::Get().IsRunning(*this);
}

void RoutineHandle::Stop() {
    if (id_ != 0) RoutineScheduler::Get().Stop(*this);
}

struct RoutineScheduler::Entry {
    uint64_t id = 0;
    std::coroutine_handle<Promise> handle;
    const SceneObject* ownerRaw = nullptr;
    Ref<SceneObject> owner;
    uint64_t parent = 0;  // the routine waiting for this one
    uint64_t child = 0;   // the routine this one waits for
    int64_t suspendFrame = 0;
    double until = 0.0;  // end of a timed wait, on the wait's clock
    bool running = false;
    bool dead = false;
};

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(SceneObject* owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return RoutineHandle();
    return RoutineHandle(Launch(owner, handle, 0));
}

uint64_t RoutineScheduler::Launch(SceneObject* owner, std::coroutine_handle<> raw, uint64_t parent) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = std::coroutine_handle<Promise>::from_address(raw.address());
    entry->ownerRaw = owner;
    entry->owner = Ref<SceneObject>(owner);
    entry->parent = parent;
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    uint64_t id = e->id;
    Resume(*e);
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    // Entries are kept in launch order, so their ids increase.
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id,
                         [](const std::unique_ptr<Entry>& e, uint64_t wanted) { return e->id < wanted; });
    return it != entries_.end() && (*it)->id == id && !(*it)->dead ? it->get() : nullptr;
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    return Find(handle.id()) != nullptr;
}

void RoutineScheduler::Resume(Entry& entry) {
    uint64_t id = entry.id;
    auto handle = entry.handle;
    handle.promise().wait = std::monostate{};
    entry.running = true;
    ++depth_;
    handle.resume();
    --depth_;
    // `entry` may have moved: entries_ can grow during the resume.
    Entry* e = Find(id);
    if (!e) {
        // Stopped while it ran: its frame was left for us to free.
        for (auto& dead : entries_)
            if (dead->id == id && dead->handle) {
                dead->handle.destroy();
                dead->handle = {};
            }
        if (depth_ == 0) Sweep();
        return;
    }
    e->running = false;
    if (handle.done()) {
        Finish(*e);
    } else {
        e->suspendFrame = Time::frameCount;
        auto& wait = handle.promise().wait;
        if (auto* w = std::get_if<WaitForSeconds>(&wait)) e->until = Time::timeAsDouble + w->seconds;
        if (auto* w = std::get_if<WaitForSecondsRealtime>(&wait))
            e->until = Time::unscaledTimeAsDouble + w->seconds;
        if (auto* w = std::get_if<detail::ChildWait>(&wait)) {
            auto child = w->child;
            w->child = {};
            e->child = Launch(const_cast<SceneObject*>(e->ownerRaw), child, id);
        }
    }
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Finish(Entry& entry) {
    uint64_t parent = entry.parent;
    entry.dead = true;
    ++dead_;
    if (entry.handle) entry.handle.destroy();
    entry.handle = {};
    // The waiting routine goes on at once.
    if (Entry* p = Find(parent); p && p->child == entry.id) {
        p->child = 0;
        Resume(*p);
    }
}

void RoutineScheduler::Kill(Entry& entry) {
    if (entry.dead) return;
    entry.dead = true;
    ++dead_;
    uint64_t child = entry.child;
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
    if (Entry* c = Find(child)) Kill(*c);
}

bool RoutineScheduler::Ready(const Entry& e) const {
    if (e.dead || e.running || e.child != 0) return false;
    if (Time::frameCount <= e.suspendFrame) return false;
    const auto& wait = e.handle.promise().wait;
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, WaitForSeconds>)
                return Time::timeAsDouble + kTimeSlack >= e.until;
            if constexpr (std::is_same_v<W, WaitForSecondsRealtime>)
                return Time::unscaledTimeAsDouble + kTimeSlack >= e.until;
            if constexpr (std::is_same_v<W, WaitForFixedUpdate>) return false;
            if constexpr (std::is_same_v<W, WaitUntil>) return !w.predicate || w.predicate();
            if constexpr (std::is_same_v<W, WaitWhile>) return !w.predicate || !w.predicate();
            if constexpr (std::is_same_v<W, detail::ChildWait>) return false;
            return true;  // monostate (a bare suspension) and NextFrame
        },
        wait);
}

void RoutineScheduler::RunFrame() {
    // Walk the routines that exist now; ones started during the walk come after them and wait for the next
    // frame. Nothing is swept until the walk is over, so the entries keep their places.
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (!e.owner) {
            Kill(e);
            continue;
        }
        if (Ready(e)) Resume(e);
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::RunFixedStep() {
    std::vector<uint64_t>& ids = walk_;
    ids.clear();
    for (auto& e : entries_)
        if (!e->dead && e->child == 0 && std::holds_alternative<WaitForFixedUpdate>(e->handle.promise().wait))
            ids.push_back(e->id);
    for (uint64_t id : ids)
        if (Entry* e = Find(id); e && !e->running) Resume(*e);
    Sweep();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (Entry* e = Find(handle.id())) Kill(*e);
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAllOwnedBy(const SceneObject* owner) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->ownerRaw == owner && !entries_[i]->dead) Kill(*entries_[i]);
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    if (dead_ == 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->dead && !e->handle; }),
                   entries_.end());
    // Those still running when stopped stay until their resume returns.
    dead_ = size_t(std::count_if(entries_.begin(), entries_.end(),
                                 [](const std::unique_ptr<Entry>& e) { return e->dead; }));
}

void RoutineScheduler::Clear() {
    dead_ = entries_.size();
    for (auto& e : entries_) {
        e->dead = true;
        if (!e->running && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    Sweep();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->dead) ++n;
    return n;
}

}  // namespace Ombrix::Engine
