#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "frame/EventID.h"

namespace Ombrix::Engine {
class Component;
}

namespace Ombrix {

// An enumeration value carried in a payload, with the name of its enumeration.
struct EnumValue {
    const char* type = "";
    int32_t value = 0;
    bool operator==(const EnumValue& o) const { return value == o.value && std::strcmp(type, o.type) == 0; }
};

using EventValue = std::variant<bool, int32_t, std::string, EnumValue>;
using EventPayload = std::vector<EventValue>;

// An enumeration value tagged with its type, so a reader can tell ItemResourceType from CurrencyType.
template <class E>
EnumValue MakeEnumValue(E value) {
    static_assert(std::is_enum_v<E>);
    return EnumValue{typeid(E).name(), int32_t(value)};
}

// One payload value from a C++ value: booleans, integers (as 32 bits), texts and enumerations.
inline EventValue ToEventValue(bool value) {
    return value;
}
inline EventValue ToEventValue(const char* value) {
    return std::string(value ? value : "");
}
inline EventValue ToEventValue(std::string value) {
    return value;
}
inline EventValue ToEventValue(std::string_view value) {
    return std::string(value);
}
inline EventValue ToEventValue(EnumValue value) {
    return value;
}
inline EventValue ToEventValue(EventValue value) {
    return value;
}
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) EventValue ToEventValue(T value) {
    return int32_t(value);
}
template <class E>
requires std::is_enum_v<E> EventValue ToEventValue(E value) {
    return MakeEnumValue(value);
}

// A handler: a callable plus the identity (object, method) that makes two handlers "the same".
class EventHandler {
public:
    using Function = std::function<void(Engine::Component* sender, const EventPayload* payload)>;

    template <class C>
    static EventHandler Bind(C* object, void (C::*method)(Engine::Component*, const EventPayload*)) {
        EventHandler h;
        h.object_ = object;
        static_assert(sizeof(method) <= sizeof(h.method_));
        std::memcpy(h.method_, &method, sizeof(method));
        h.function_ = [object, method](Engine::Component* sender, const EventPayload* payload) {
            (object->*method)(sender, payload);
        };
        return h;
    }
    // A free function or lambda; `identity` tells it apart for removal.
    static EventHandler FromFunction(const void* identity, Function function);

    bool operator==(const EventHandler& o) const {
        return object_ == o.object_ && std::memcmp(method_, o.method_, sizeof(method_)) == 0;
    }
    void operator()(Engine::Component* sender, const EventPayload* payload) const {
        function_(sender, payload);
    }

private:
    const void* object_ = nullptr;
    unsigned char method_[2 * sizeof(void*)] = {};
    Function function_;
};

// The game's synchronous publish/subscribe bus. Main thread only.
// A handler that throws is logged and unsubscribed; the others still run. A post calls only the handlers
// registered before it began, each registration at most once, and skips those removed meanwhile.
class EventDispatcher {
public:
    static void RegisterListener(EventID eventID, EventHandler handler);
    static void RemoveListener(EventID eventID, const EventHandler& handler);
    static void RemoveListener(EventID eventID);
    // `payload` null means absent (not an empty array).
    static void PostEvent(EventID eventID, Engine::Component* sender, const EventPayload* payload);
    static void ClearAllListener();

    static bool HasListeners(EventID eventID);
    static size_t ListenerCount(EventID eventID);

private:
    // Serials grow with every registration, so each list is sorted by serial.
    struct Registration {
        std::shared_ptr<const EventHandler> handler;
        uint64_t serial = 0;
    };
    static std::map<EventID, std::vector<Registration>>& Listeners();
    static void RemoveRegistration(EventID eventID, uint64_t serial);
};

// Payload readers for handlers: each checks presence, length and type.
const bool* PayloadBool(const EventPayload* payload, size_t index);
const int32_t* PayloadInt(const EventPayload* payload, size_t index);
const std::string* PayloadString(const EventPayload* payload, size_t index);
const EnumValue* PayloadEnum(const EventPayload* payload, size_t index);

// The enumeration value at `index` when it is present and of type E.
template <class E>
std::optional<E> PayloadEnumAs(const EventPayload* payload, size_t index) {
    const EnumValue* v = PayloadEnum(payload, index);
    if (!v || std::strcmp(v->type, typeid(E).name()) != 0) return std::nullopt;
    return E(v->value);
}

}  // namespace Ombrix
