#pragma once

#include <cstdint>
#include <vector>

struct AThemeData;

// The rules of owning and wearing skins, over the player data and the theme catalogue: buying with coins,
// reaching the next theme by level progress, wearing an owned skin.
class SkinRules {
public:
    // The catalogue's themes, in unlock order (empty without one).
    static const std::vector<AThemeData>& Themes();
    // The theme of the worn skin, or null.
    static const AThemeData* ThemeOfWornSkin();
    // The price of skin `skinId` from the tuned list; 0 past its end.
    static int32_t Price(int32_t skinId);

    // Wears an owned skin (SkinSelectedID) and tells every skinned view; false for a skin not owned.
    static bool Wear(int32_t skinId);
    // Buys skin `skinId` for `price` coins: refused (nothing spent) when coins are short or it is owned;
    // otherwise the coins go, the skin is owned and worn.
    enum class Buy { Bought, NotEnoughCoins, AlreadyOwned };
    static Buy BuyWithCoins(int32_t skinId, int32_t price);

    // Progress of the bar toward the next theme: `v` of `n` levels; `hasNext` false at the last theme.
    struct Bar {
        bool hasNext = false;
        int n = 1;
        int v = 0;
        bool Full() const { return hasNext && v >= n; }
    };
    static Bar ThemeBar();

    // The next theme is reached (CurrentTheme + 1): its skin is owned and worn, or, when it was owned
    // already, its coin reward is due. With `withAds` the skin waits for a rewarded ad (nothing granted).
    struct Reached {
        bool reached = false;  // there was a next theme
        int32_t skinId = 0;
        int32_t coins = 0;     // due instead of the skin
        bool granted = false;  // the skin was granted now
    };
    static Reached ReachNextTheme(bool withAds);
};
