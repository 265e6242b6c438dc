#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ombrix::UIManager {

// The layer of a screen; later layers draw over earlier ones.
enum class eUIType : int32_t {
    Menu = 0,         // full-screen menus
    Popup = 1,        // over every menu
    AlwaysOnTop = 2,  // over every popup
};

inline constexpr eUIType kAllUITypes[] = {eUIType::Menu, eUIType::Popup, eUIType::AlwaysOnTop};

std::string eUITypeName(eUIType type);
// From a name ("Popup") or the number as text; nothing for anything else.
std::optional<eUIType> ParseUIType(std::string_view text);

}  // namespace Ombrix::UIManager
