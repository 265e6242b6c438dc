#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Ombrix::Engine {

using Promise = Routine::promise_type;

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
    double until = 0.0;        // end of a timed wait, on the wait's clock
    uint32_t wait = 0;         // counts the suspensions: tokens of an earlier one are stale
    bool parkedTimer = false;  // in a queue of timed waits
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
    ++entry.wait;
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
        Park(*e);
    }
    if (depth_ == 0) Sweep();
}

namespace {
constexpr auto EarlierLaunch = [](const auto& a, const auto& b) { return a.id < b.id; };

// Two launch-ordered runs merged into `out`, a kept buffer (std::inplace_merge would take a fresh one).
template <class Iterator, class Tokens>
void MergeInto(Iterator first, Iterator middle, Iterator secondFirst, Iterator last, Tokens& out) {
    out.clear();
    std::merge(first, middle, secondFirst, last, std::back_inserter(out), EarlierLaunch);
}
}  // namespace

// Files the entry under its wait: timed waits by their end, the others in the list of their pass.
void RoutineScheduler::Park(Entry& e) {
    auto& wait = e.handle.promise().wait;
    if (auto* w = std::get_if<WaitForSeconds>(&wait)) {
        e.until = Time::timeAsDouble + w->seconds;
        e.parkedTimer = PushTimer(scaled_, {e.until, &e, e.wait});
    } else if (auto* w = std::get_if<WaitForSecondsRealtime>(&wait)) {
        e.until = Time::unscaledTimeAsDouble + w->seconds;
        e.parkedTimer = PushTimer(realtime_, {e.until, &e, e.wait});
    } else if (auto* w = std::get_if<detail::ChildWait>(&wait)) {
        auto child = w->child;
        w->child = {};
        // Named before it runs, so a child that ends at once hands back to this one.
        e.child = nextId_;
        Launch(const_cast<SceneObject*>(e.ownerRaw), child, e.id);
    } else if (std::holds_alternative<WaitForFixedUpdate>(wait)) {
        fixed_.push_back({&e, e.id, e.wait});
    } else {
        polled_.push_back({&e, e.id, e.wait});
    }
}

bool RoutineScheduler::PushTimer(TimerQueue<Timer>& timers, const Timer& timer) {
    if (std::isnan(timer.until)) return false;  // never over: nothing would ever wake it
    timers.Push(timer);
    return true;
}

bool RoutineScheduler::Live(const Token& t) {
    return !t.entry->dead && !t.entry->running && t.entry->wait == t.wait;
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
    if (entry.parkedTimer) ++staleTimers_;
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

// Moves the timers that are over by `now` to the walk; those of routines that suspended this frame wait
// for the next one.
void RoutineScheduler::TakeDue(TimerQueue<Timer>& timers, double now) {
    early_.clear();
    timers.TakeDue(now, [this](const Timer& t) {
        Entry* e = t.entry;
        if (e->dead || e->wait != t.wait) return;
        if (Time::frameCount <= e->suspendFrame) {
            early_.push_back(t);
            return;
        }
        e->parkedTimer = false;
        walk_.push_back({e, e->id, t.wait});
    });
    for (const Timer& t : early_) timers.Push(t);
}

void RoutineScheduler::KillWithParents(Entry& entry) {
    Entry* top = &entry;
    while (Entry* p = Find(top->parent)) {
        if (p->child != top->id) break;
        top = p;
    }
    Kill(*top);
}

void RoutineScheduler::RunFrame() {
    // Visit the routines whose waits may be over, in launch order: the timers due by now and every polled
    // wait. What suspends during the walk waits for the next frame anyway, and nothing is swept until the
    // walk is over, so the entries stay where they are.
    ++depth_;
    walk_.clear();
    TakeDue(scaled_, Time::timeAsDouble + kTimeSlack);
    TakeDue(realtime_, Time::unscaledTimeAsDouble + kTimeSlack);
    std::sort(walk_.begin(), walk_.end(), EarlierLaunch);

    auto unsorted = polled_.begin() + std::ptrdiff_t(polledSorted_);
    if (unsorted == polled_.end()) {
        asked_.clear();
        asked_.swap(polled_);
    } else {
        std::sort(unsorted, polled_.end(), EarlierLaunch);
        MergeInto(polled_.begin(), unsorted, unsorted, polled_.end(), asked_);
    }
    polled_.clear();
    polledSorted_ = 0;
    spare_.clear();
    for (const Token& t : asked_)
        if (Live(t)) spare_.push_back(t);
    if (walk_.empty()) {
        walk_.swap(spare_);
    } else if (!spare_.empty()) {
        MergeInto(walk_.begin(), walk_.end(), spare_.begin(), spare_.end(), merged_);
        walk_.swap(merged_);
    }

    for (const Token& t : walk_) {
        Entry& e = *t.entry;
        if (e.dead || e.wait != t.wait) continue;
        if (!e.owner) {
            KillWithParents(e);
            continue;
        }
        if (Ready(e)) Resume(e);
    }

    // The polled waits not over yet are asked again next frame, merged in order with those begun meanwhile.
    spare_.clear();
    for (const Token& t : asked_)
        if (Live(t)) spare_.push_back(t);
    std::sort(polled_.begin(), polled_.end(), EarlierLaunch);
    MergeInto(spare_.begin(), spare_.end(), polled_.begin(), polled_.end(), asked_);
    polled_.swap(asked_);
    asked_.clear();
    polledSorted_ = polled_.size();
    --depth_;
    Sweep();
}

void RoutineScheduler::RunFixedStep() {
    // Those that begin to wait during the pass wait for the next step.
    ++depth_;
    walk_.clear();
    walk_.swap(fixed_);
    std::sort(walk_.begin(), walk_.end(), EarlierLaunch);
    for (const Token& t : walk_) {
        if (!Live(t) || t.entry->child != 0) continue;
        if (!t.entry->owner) {
            KillWithParents(*t.entry);
            continue;
        }
        Resume(*t.entry);
    }
    walk_.clear();
    --depth_;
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
    // Tokens of stopped routines go first: their entries are about to be freed.
    size_t sortedKept = 0;
    for (size_t i = 0; i < polledSorted_; ++i)
        if (!polled_[i].entry->dead) ++sortedKept;
    auto dropDead = [](std::vector<Token>& tokens) {
        tokens.erase(
            std::remove_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.entry->dead; }),
            tokens.end());
    };
    dropDead(polled_);
    dropDead(fixed_);
    polledSorted_ = sortedKept;
    if (staleTimers_ > 0) {
        auto stale = [](const Timer& t) { return t.entry->dead; };
        scaled_.DropIf(stale);
        realtime_.DropIf(stale);
        staleTimers_ = 0;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->dead && !e->handle; }),
                   entries_.end());
    // Those still running when stopped stay until their resume returns.
    dead_ = size_t(std::count_if(entries_.begin(), entries_.end(),
                                 [](const std::unique_ptr<Entry>& e) { return e->dead; }));
}

void RoutineScheduler::Clear() {
    scaled_.Clear();
    realtime_.Clear();
    staleTimers_ = 0;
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
