/*
 * Offers the dispatcher's calls in a form that takes the calling component first.
 */
#include "frame/EventDispatcherExtension.h"

namespace Ombrix {

// The component is not recorded, so it plays no part in a later removal.
void EventDispatcherExtension::RegisterListener(const Engine::Component*, EventID eventID,
                                                EventHandler handler) {
    EventDispatcher::RegisterListener(eventID, std::move(handler));
}

void EventDispatcherExtension::RemoveListener(const Engine::Component*, EventID eventID,
                                              const EventHandler& handler) {
    EventDispatcher::RemoveListener(eventID, handler);
}

// Drops the event's listeners for everyone, not just those of the component passed.
void EventDispatcherExtension::RemoveListener(const Engine::Component*, EventID eventID) {
    EventDispatcher::RemoveListener(eventID);
}

void EventDispatcherExtension::PostEvent(Engine::Component* self, EventID eventID) {
    // The component becomes the sender, and null marks the payload as absent.
    EventDispatcher::PostEvent(eventID, self, nullptr);
}

}  // namespace Ombrix
