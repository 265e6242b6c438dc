#pragma once

#include <type_traits>
#include <utility>

#include "frame/EventDispatcher.h"

namespace Ombrix {

// The bus shorthands components use, called with the component first:
//   EventDispatcherExtension::RegisterListener(this, EventID::Lose, &Board::LoseEventRegisterListener);
//   EventDispatcherExtension::PostEvent(this, EventID::BannerShowing, true);
// Registering and removing go straight to the bus; posting names the component as the sender.
class EventDispatcherExtension {
public:
    static void RegisterListener(const Engine::Component* self, EventID eventID, EventHandler handler);
    static void RemoveListener(const Engine::Component* self, EventID eventID, const EventHandler& handler);
    static void RemoveListener(const Engine::Component* self, EventID eventID);

    // A member of the component (or of one of its bases) as the handler.
    template <class C, class M>
    static void RegisterListener(C* self, EventID eventID,
                                 void (M::*method)(Engine::Component*, const EventPayload*)) {
        static_assert(std::is_base_of_v<M, C>);
        EventDispatcher::RegisterListener(eventID, EventHandler::Bind(static_cast<M*>(self), method));
    }
    template <class C, class M>
    static void RemoveListener(C* self, EventID eventID,
                               void (M::*method)(Engine::Component*, const EventPayload*)) {
        static_assert(std::is_base_of_v<M, C>);
        EventDispatcher::RemoveListener(eventID, EventHandler::Bind(static_cast<M*>(self), method));
    }

    // Absent payload.
    static void PostEvent(Engine::Component* self, EventID eventID);
    // The values as an array, in order.
    template <class First, class... Rest>
    static void PostEvent(Engine::Component* self, EventID eventID, First&& first, Rest&&... rest) {
        EventPayload payload;
        payload.reserve(1 + sizeof...(Rest));
        payload.push_back(ToEventValue(std::forward<First>(first)));
        (payload.push_back(ToEventValue(std::forward<Rest>(rest))), ...);
        EventDispatcher::PostEvent(eventID, self, &payload);
    }
};

}  // namespace Ombrix
