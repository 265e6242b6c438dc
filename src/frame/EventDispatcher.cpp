/*
 * Keeps a list of handlers for each event id and calls them in order of registration. Each
 * registration gets a serial from one growing counter, and PostEvent uses it to find its place
 * again after a handler has changed the list. Removal drops an id together with its last handler,
 * and HasListeners relies on that, as it only looks for the id.
 */
#include "frame/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Ombrix {

using Engine::Log;

// The method bytes stay zero, so equality rests on `identity` alone: two functions given the same
// one count as the same handler on removal.
EventHandler EventHandler::FromFunction(const void* identity, Function function) {
    EventHandler h;
    h.object_ = identity;
    h.function_ = std::move(function);
    return h;
}

namespace {
// Starts at 1 so that the 0 PostEvent begins with lies before every registration.
uint64_t nextSerial = 1;

std::string NoListenerText(EventID eventID) {
    return Engine::FormatText("RemoveListener, event : {0}, no listener found", EventIDName(eventID));
}
}  // namespace

// Created on first use, so static initializers elsewhere can already register.
std::map<EventID, std::vector<EventDispatcher::Registration>>& EventDispatcher::Listeners() {
    static std::map<EventID, std::vector<Registration>> listeners;
    return listeners;
}

void EventDispatcher::RegisterListener(EventID eventID, EventHandler handler) {
    // Duplicates are not checked: a handler registered twice is called twice and needs two
    // removals.
    Listeners()[eventID].push_back({std::make_shared<const EventHandler>(std::move(handler)), nextSerial++});
}

void EventDispatcher::RemoveListener(EventID eventID, const EventHandler& handler) {
    auto& map = Listeners();
    auto it = map.find(eventID);
    if (it == map.end()) {
        // Warns only when the event has no listeners at all; a handler missing from an existing
        // list is passed over silently.
        Log::Warning(NoListenerText(eventID));
        return;
    }
    auto& list = it->second;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Registration& r) { return *r.handler == handler; });
    if (found != list.end()) list.erase(found);
    if (list.empty()) map.erase(it);
}

void EventDispatcher::RemoveListener(EventID eventID) {
    if (Listeners().erase(eventID) == 0) Log::Warning(NoListenerText(eventID));
}

void EventDispatcher::RemoveRegistration(EventID eventID, uint64_t serial) {
    auto& map = Listeners();
    auto it = map.find(eventID);
    if (it == map.end()) return;
    auto& list = it->second;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Registration& r) { return r.serial == serial; });
    if (found != list.end()) list.erase(found);
    if (list.empty()) map.erase(it);
}

// The position is kept as a serial, not an iterator, which a handler could invalidate. With
// serials 3, 5 and 8 the bound is 8. If handler 5 removes itself and registers another as 9, the
// search goes on from 6, calls 8, then meets 9 and stops. Position and bound are local, so
// handlers may post events themselves.
void EventDispatcher::PostEvent(EventID eventID, Engine::Component* sender, const EventPayload* payload) {
    auto& map = Listeners();
    auto it = map.find(eventID);
    if (it == map.end() || it->second.empty()) return;
    // The bound, read once: registrations made during the post have larger serials and are not called.
    const uint64_t last = it->second.back().serial;
    uint64_t next = 0;
    for (;;) {
        // Handlers may change the map; look the list up again each time.
        it = map.find(eventID);
        // A handler may have removed the last listener or cleared everything.
        if (it == map.end()) return;
        auto& list = it->second;
        auto pos = std::lower_bound(list.begin(), list.end(), next,
                                    [](const Registration& r, uint64_t s) { return r.serial < s; });
        if (pos == list.end() || pos->serial > last) return;
        const uint64_t serial = pos->serial;
        // Moved on before the call, so a handler that throws is not tried again.
        next = serial + 1;
        // Keep the handler alive while it runs, even if it removes itself.
        std::shared_ptr<const EventHandler> handler = pos->handler;
        std::string failure;
        try {
            (*handler)(sender, payload);
            continue;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown error";
        }
        Log::Error(
            Engine::FormatText("Error when PostEvent : {0}, message : {1}", EventIDName(eventID), failure));
        // Removed by serial, since matching by handler could hit another registration of the same
        // one. Does nothing if the handler had already removed itself.
        RemoveRegistration(eventID, serial);
    }
}

void EventDispatcher::ClearAllListener() {
    Listeners().clear();
}

bool EventDispatcher::HasListeners(EventID eventID) {
    return Listeners().count(eventID) > 0;
}

size_t EventDispatcher::ListenerCount(EventID eventID) {
    // Uses find because operator[] would add an empty list, and HasListeners would then report
    // true.
    auto it = Listeners().find(eventID);
    return it == Listeners().end() ? 0 : it->second.size();
}

namespace {
template <class T>
const T* PayloadAt(const EventPayload* payload, size_t index) {
    if (!payload || index >= payload->size()) return nullptr;
    // Null when the value has another type. The pointer leads into the payload, so it is valid
    // only as long as the payload is.
    return std::get_if<T>(&(*payload)[index]);
}
}  // namespace

const bool* PayloadBool(const EventPayload* p, size_t i) {
    return PayloadAt<bool>(p, i);
}
const int32_t* PayloadInt(const EventPayload* p, size_t i) {
    return PayloadAt<int32_t>(p, i);
}
const std::string* PayloadString(const EventPayload* p, size_t i) {
    return PayloadAt<std::string>(p, i);
}
const EnumValue* PayloadEnum(const EventPayload* p, size_t i) {
    return PayloadAt<EnumValue>(p, i);
}

}  // namespace Ombrix
