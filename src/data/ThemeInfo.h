#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One skin theme of the catalogue, in unlock order.
struct AThemeData {
    std::string name, maxNameTheme;
    int32_t idTheme = 0;
    // The skin id k: every skinned skeleton wears "S"k.
    int32_t idThemeInSkinFile = 0;
    // The level-mode level from which the theme is reached; consecutive themes set each bar's width.
    int32_t levelUnlock = 1;
    // Paid instead of the skin when it is already owned on reaching the theme.
    int32_t coinRewardIfUnlockSkin = 0;
    // The theme's colour, bright once reached and dark before (the icons are drawn from them).
    std::string iconLightTheme, iconDaskTheme;
    // Language terms used while the skin is worn.
    std::string titleLocalize, nextFruitLocalize, reachedLocalize, customNeedLocalize;
};

// The skin themes that ship with the game.
class ThemeInfo {
public:
    static constexpr const char* kContentPath = "ThemeInfo.json";

    std::vector<AThemeData> listTheme;

    // The first theme whose skin is `skinId`, or null.
    const AThemeData* GetAThemeDataWithSkinId(int32_t skinId) const;
    // {"listTheme": [...]} from content; a missing or malformed file is logged and gives no themes, and an
    // entry without a skin id in 0..5 is left out.
    static ThemeInfo Load(const std::string& path = kContentPath);
    // "#RRGGBB" as 0xRRGGBB; anything else gives `fallback`.
    static uint32_t ParseColor(const std::string& text, uint32_t fallback);
};
