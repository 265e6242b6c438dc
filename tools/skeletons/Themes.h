#pragma once

// The six looks every skinned skeleton comes in: S0 natural, then themed palettes and accessories.

#include <string>

#include "ArtBuilder.h"

namespace SkeletonArt {

struct Theme {
    int id = 0;
    std::string skin;   // "S0".."S5"
    std::string title;  // for previews only

    // Maps a natural colour to this theme's.
    Rgb Map(Rgb c) const {
        switch (id) {
            case 1:  // candy: pastel with a pink lean
                return c.Saturate(1.1f).Mix(Rgb::Hex(0xffffff), 0.34f).Mix(Rgb::Hex(0xffb8dc), 0.07f);
            case 2:  // cool: deeper, saturated
                return c.Saturate(1.25f).Darker(0.08f);
            case 3:  // frosty: icy
                return c.Mix(Rgb::Hex(0xe2f4ff), 0.42f);
            case 4:  // royal: rich and warm
                return c.Saturate(1.15f).Mix(Rgb::Hex(0xffd36b), 0.12f);
            case 5:  // party: bright
                return c.Saturate(1.35f).Lighter(0.05f);
            default:
                return c;
        }
    }
    // Outline colour for a body of natural colour `c`.
    Rgb Outline(Rgb c) const {
        Rgb natural = c.Darker(0.55f).Mix(Rgb::Hex(0x3a1f2e), 0.35f);
        switch (id) {
            case 1:
                return natural.Mix(Rgb::Hex(0xc2508f), 0.5f).Lighter(0.08f);
            case 2:
                return Rgb::Hex(0x1f1d36);
            case 3:
                return natural.Mix(Rgb::Hex(0x2b5d8f), 0.6f);
            case 4:
                return natural.Mix(Rgb::Hex(0x7a4510), 0.6f);
            case 5:
                return natural.Mix(Rgb::Hex(0x43206b), 0.55f);
            default:
                return natural;
        }
    }
    Rgb Face() const {
        return id == 3 ? Rgb::Hex(0x23344f) : id == 2 ? Rgb::Hex(0x1f1d36) : Rgb::Hex(0x3d2530);
    }
    Rgb Cheek() const {
        switch (id) {
            case 1:
                return Rgb::Hex(0xff7fb0, 0.6f);
            case 2:
                return Rgb::Hex(0xff6f7f, 0.35f);
            case 3:
                return Rgb::Hex(0x8fd3ff, 0.6f);
            case 4:
                return Rgb::Hex(0xff9c7a, 0.55f);
            case 5:
                return Rgb::Hex(0xff6f91, 0.6f);
            default:
                return Rgb::Hex(0xff8a9a, 0.5f);
        }
    }
};

inline const Theme& ThemeOf(int id) {
    static const Theme themes[6] = {{0, "S0", "natural"}, {1, "S1", "candy"}, {2, "S2", "cool"},
                                    {3, "S3", "frosty"},  {4, "S4", "royal"}, {5, "S5", "party"}};
    return themes[id];
}

}  // namespace SkeletonArt
