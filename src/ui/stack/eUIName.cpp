/*
 * Converts screen names to text and back. Parsing compares against the text made by
 * eUINameToString, so the two directions agree, but a new name must be added both to the switch
 * and to kAllUINames.
 */
#include "ui/stack/eUIName.h"

namespace Ombrix::UIManager {

std::string eUINameToString(eUIName name) {
    switch (name) {
// The text is the enumerator's own spelling, so it follows a rename.
#define UI_NAME(n)   \
    case eUIName::n: \
        return #n;
        UI_NAME(None)
        UI_NAME(GamePlayMenu)
        UI_NAME(HomeMenu)
        UI_NAME(SettingPopup)
        UI_NAME(RankPop)
        UI_NAME(LosePopup)
        UI_NAME(NewFruitPopup)
        UI_NAME(ConfirmItemPopup)
        UI_NAME(RatePopup)
        UI_NAME(SkinPopup)
        UI_NAME(ShopPopup)
        UI_NAME(WinPopup)
        UI_NAME(NewModePopup)
        UI_NAME(NewSkinUnlockPopup)
        UI_NAME(GDPRPopup)
        UI_NAME(NewVersionUpdatePopup)
        UI_NAME(InternetPopUp)
        UI_NAME(QuitGamePopup)
#undef UI_NAME
    }
    // Reached by values without a name: 7 gives "7", which ParseUIName does not turn back.
    return std::to_string(int32_t(name));
}

std::optional<eUIName> ParseUIName(std::string_view text) {
    for (eUIName n : kAllUINames)
        if (eUINameToString(n) == text) return n;
    return std::nullopt;
}

}  // namespace Ombrix::UIManager
