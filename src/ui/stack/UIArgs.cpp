/*
 * Reads push arguments by position and type, giving an empty optional when the index is past the
 * end or the type differs.
 */
#include "ui/stack/UIArgs.h"

namespace Ombrix::UIManager {

namespace {
template <class T>
std::optional<T> Get(const UIArgs& args, size_t index) {
    if (index >= args.size()) return std::nullopt;
    // The type must match exactly, with no conversion: ArgInt on an argument holding true gives
    // nothing.
    if (const T* v = std::get_if<T>(&args[index])) return *v;
    return std::nullopt;
}
}  // namespace

std::optional<bool> ArgBool(const UIArgs& args, size_t index) {
    return Get<bool>(args, index);
}

std::optional<int32_t> ArgInt(const UIArgs& args, size_t index) {
    return Get<int32_t>(args, index);
}

std::optional<Engine::Vector3> ArgVector3(const UIArgs& args, size_t index) {
    return Get<Engine::Vector3>(args, index);
}

}  // namespace Ombrix::UIManager
