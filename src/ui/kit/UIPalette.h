/*
 * Holds the colours that the screen builders share, so a change here reaches every place that uses
 * the constant. They are compile-time values with no state. FromHex reads red, green and blue from
 * 0xRRGGBB, so peach is 255, 177, 132, and takes an optional alpha.
 */
#pragma once

#include "engine/core/Math.h"

// The colours of the game's screens: cream panels, peach accents and orchard wood.
struct UIPalette {
    static constexpr Ombrix::Engine::Color cream = Ombrix::Engine::Color::FromHex(0xFFF6E3);
    static constexpr Ombrix::Engine::Color creamLight = Ombrix::Engine::Color::FromHex(0xFFFCF4);
    // LosePopup writes the same value as a literal for its blank snapshot frames, so a change here
    // does not reach them.
    static constexpr Ombrix::Engine::Color creamShade = Ombrix::Engine::Color::FromHex(0xF2DCB8);
    static constexpr Ombrix::Engine::Color peach = Ombrix::Engine::Color::FromHex(0xFFB184);
    static constexpr Ombrix::Engine::Color peachDeep = Ombrix::Engine::Color::FromHex(0xEE7F55);
    static constexpr Ombrix::Engine::Color wood = Ombrix::Engine::Color::FromHex(0xB8773E);
    static constexpr Ombrix::Engine::Color woodLight = Ombrix::Engine::Color::FromHex(0xD4995A);
    static constexpr Ombrix::Engine::Color woodDark = Ombrix::Engine::Color::FromHex(0x6E4225);
    static constexpr Ombrix::Engine::Color textDark = Ombrix::Engine::Color::FromHex(0x5B3A22);
    static constexpr Ombrix::Engine::Color leaf = Ombrix::Engine::Color::FromHex(0x7CB65A);
    static constexpr Ombrix::Engine::Color gold = Ombrix::Engine::Color::FromHex(0xFFC93C);
    static constexpr Ombrix::Engine::Color goldDark = Ombrix::Engine::Color::FromHex(0xC98B16);
    static constexpr Ombrix::Engine::Color silver = Ombrix::Engine::Color::FromHex(0xDCE2EA);
    static constexpr Ombrix::Engine::Color bronze = Ombrix::Engine::Color::FromHex(0xE39A5C);
    // One see-through shadow for panels, round buttons and outlined labels; changing it alters all
    // three.
    static constexpr Ombrix::Engine::Color shadow = Ombrix::Engine::Color::FromHex(0x4A2A14, 0.30f);
    // Rewarded-ad buttons.
    static constexpr Ombrix::Engine::Color adBlue = Ombrix::Engine::Color::FromHex(0x3FA9F5);
    static constexpr Ombrix::Engine::Color adBlueDark = Ombrix::Engine::Color::FromHex(0x1E6FB0);
    // An alpha of 0.62 leaves 38% of the screen behind a popup showing through.
    static constexpr Ombrix::Engine::Color dim = Ombrix::Engine::Color::FromHex(0x1E120A, 0.62f);
    static constexpr Ombrix::Engine::Color white = Ombrix::Engine::Color::White();
};
