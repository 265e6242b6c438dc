#include "frame/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Ombrix {

using Engine::Log;

EventHandler EventHandler::FromFunction(const void* identity, Function function) {
    EventHandler h;
    h.object_ = identity;
    h.function_ = std::move(function);
    return h;
}

std::map<EventID, std::vector<EventHandler>>& EventDispatcher::Listeners() {
    static std::map<EventID, std::vector<EventHandler>> listeners;
    return listeners;
}

void EventDispatcher::RegisterListener(EventID eventID, EventHandler handler) {
    Listeners()[eventID].push_back(std::move(handler));
}

void EventDispatcher::RemoveListener(EventID eventID, const EventHandler& handler) {
    auto& map = Listeners();
    auto it = map.find(eventID);
    if (it == map.end()) {
        Log::Warning(
            Engine::FormatText("RemoveListener, event : {0}, no listener found", EventIDName(eventID)));
        return;
    }
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), handler);
    if (found != list.end()) list.erase(found);
    if (list.empty()) map.erase(it);
}

void EventDispatcher::RemoveListener(EventID eventID) {
    auto& map = Listeners();
    if (map.erase(eventID) == 0)
        Log::Warning(
            Engine::FormatText("RemoveListener, event : {0}, no listener found", EventIDName(eventID)));
}

void EventDispatcher::PostEvent(EventID eventID, Engine::Component* sender, const EventPayload* payload) {
    auto& map = Listeners();
    if (map.find(eventID) == map.end()) return;
    // Walk a snapshot: handlers registered during the post are not called by it, and one removed during the
    // post is skipped if it has not run yet. No handler runs twice.
    std::vector<EventHandler> snapshot = map[eventID];
    std::vector<bool> ran(snapshot.size(), false);
    for (size_t i = 0; i < snapshot.size(); ++i) {
        auto it = map.find(eventID);
        if (it == map.end()) return;
        // Still subscribed? Count copies so that a handler registered twice runs twice.
        size_t wanted = size_t(std::count(it->second.begin(), it->second.end(), snapshot[i]));
        size_t already = 0;
        for (size_t k = 0; k < i; ++k)
            if (ran[k] && snapshot[k] == snapshot[i]) ++already;
        if (already >= wanted) continue;
        ran[i] = true;
        try {
            snapshot[i](sender, payload);
        } catch (const std::exception& e) {
            Log::Error(Engine::FormatText("Error when PostEvent : {0}, message : {1}", EventIDName(eventID),
                                          e.what()));
            if (auto again = map.find(eventID); again != map.end()) {
                auto& list = again->second;
                auto found = std::find(list.begin(), list.end(), snapshot[i]);
                if (found != list.end()) list.erase(found);
                if (list.empty()) map.erase(again);
            }
        }
    }
}

void EventDispatcher::ClearAllListener() {
    Listeners().clear();
}

bool EventDispatcher::HasListeners(EventID eventID) {
    return Listeners().count(eventID) > 0;
}

size_t EventDispatcher::ListenerCount(EventID eventID) {
    auto it = Listeners().find(eventID);
    return it == Listeners().end() ? 0 : it->second.size();
}

namespace {
template <class T>
const T* PayloadAt(const EventPayload* payload, size_t index) {
    if (!payload || index >= payload->size()) return nullptr;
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
