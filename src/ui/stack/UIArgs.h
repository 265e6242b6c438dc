#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "frame/EventDispatcher.h"

namespace Ombrix::UIManager {

// One push argument: a boolean, a 32-bit integer, an enumeration value (tagged with its type, as on the
// event bus) or a 3-vector. A screen reads its own arguments by position and type.
using UIArg = std::variant<bool, int32_t, EnumValue, Engine::Vector3>;
using UIArgs = std::vector<UIArg>;

inline UIArg ToUIArg(bool value) {
    return value;
}
inline UIArg ToUIArg(Engine::Vector3 value) {
    return value;
}
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) UIArg ToUIArg(T value) {
    return int32_t(value);
}
template <class E>
requires std::is_enum_v<E> UIArg ToUIArg(E value) {
    return MakeEnumValue(value);
}

// The arguments as a list, in order: MakeUIArgs(idFruit, position).
template <class... T>
UIArgs MakeUIArgs(T&&... values) {
    return UIArgs{ToUIArg(std::forward<T>(values))...};
}

// The value at `index` when present and of that type.
std::optional<bool> ArgBool(const UIArgs& args, size_t index);
std::optional<int32_t> ArgInt(const UIArgs& args, size_t index);
std::optional<Engine::Vector3> ArgVector3(const UIArgs& args, size_t index);
template <class E>
std::optional<E> ArgEnum(const UIArgs& args, size_t index) {
    if (index >= args.size()) return std::nullopt;
    const auto* v = std::get_if<EnumValue>(&args[index]);
    if (!v || std::strcmp(v->type, typeid(E).name()) != 0) return std::nullopt;
    return E(v->value);
}

}  // namespace Ombrix::UIManager
