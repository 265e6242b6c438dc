/*
 * Turns a screen layer into text and back, so that ParseUIType reads whatever eUITypeName writes
 * for a listed layer.
 */
#include "ui/stack/eUIType.h"

#include <charconv>

namespace Ombrix::UIManager {

std::string eUITypeName(eUIType type) {
    switch (type) {
        case eUIType::Menu:
            return "Menu";
        case eUIType::Popup:
            return "Popup";
        case eUIType::AlwaysOnTop:
            return "AlwaysOnTop";
    }
    return std::to_string(int32_t(type));
}

std::optional<eUIType> ParseUIType(std::string_view text) {
    for (eUIType t : kAllUITypes)
        if (eUITypeName(t) == text) return t;
    int value = -1;
    // The whole text has to be used up: "1" gives Popup, while "1x" and "3" give nothing.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc{} && end == text.data() + text.size() && value >= 0 && value <= 2)
        return eUIType(value);
    return std::nullopt;
}

}  // namespace Ombrix::UIManager
