#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ombrix::UIManager {

// The name of a screen. The values are fixed; 7 has no screen.
enum class eUIName : int32_t {
    None = 0,
    GamePlayMenu = 1,
    HomeMenu = 2,
    SettingPopup = 3,
    RankPop = 4,
    LosePopup = 5,
    NewFruitPopup = 6,
    ConfirmItemPopup = 8,
    RatePopup = 9,
    SkinPopup = 10,
    ShopPopup = 11,
    WinPopup = 12,
    NewModePopup = 13,
    NewSkinUnlockPopup = 14,
    GDPRPopup = 15,
    NewVersionUpdatePopup = 16,
    InternetPopUp = 17,
    QuitGamePopup = 18,
};

inline constexpr eUIName kAllUINames[] = {
    eUIName::None,          eUIName::GamePlayMenu,
    eUIName::HomeMenu,      eUIName::SettingPopup,
    eUIName::RankPop,       eUIName::LosePopup,
    eUIName::NewFruitPopup, eUIName::ConfirmItemPopup,
    eUIName::RatePopup,     eUIName::SkinPopup,
    eUIName::ShopPopup,     eUIName::WinPopup,
    eUIName::NewModePopup,  eUIName::NewSkinUnlockPopup,
    eUIName::GDPRPopup,     eUIName::NewVersionUpdatePopup,
    eUIName::InternetPopUp, eUIName::QuitGamePopup,
};

// The enumeration name ("SettingPopup"), or the number for a value without one.
std::string eUINameToString(eUIName name);
// Exact, case-sensitive.
std::optional<eUIName> ParseUIName(std::string_view text);

}  // namespace Ombrix::UIManager
