/*
 * Draws the head and face decorations of the themes and sorts the art of each theme into skins.
 * AccessorySlots lays down one fixed row of slots, and AccessoryAttachments fills those that
 * theme.id calls for, handing each shape to the caller's attach function. ThemedSkins runs the
 * caller's emit once per theme and stores what comes back through the SkeletonBuilder. Slot and
 * attachment share the name acc_N, which ties the first two functions together, so a change to the
 * numbering has to be made in both.
 */
#pragma once

// Theme accessories (bow, sunglasses, beanie, crown, party hat) and the skins that carry them.

#include <map>
#include <string>
#include <utility>

#include "ArtBuilder.h"
#include "Face.h"
#include "Themes.h"

namespace SkeletonArt {

constexpr int kTopAccessories = 5;   // acc_0..acc_4 on the shoulder bone (+y points away from the body)
constexpr int kFaceAccessories = 3;  // acc_5..acc_7 on the face bone

inline void AccessorySlots(SkeletonBuilder& b, const std::string& topBone, const std::string& faceBone) {
    for (int i = 0; i < kTopAccessories + kFaceAccessories; ++i) {
        std::string slot = "acc_" + std::to_string(i);
        // The setup attachment has the slot's own name. A theme that puts nothing into a slot adds
        // no attachment for that name.
        b.Slot(slot, i < kTopAccessories ? topBone : faceBone, slot);
    }
}

inline void AccessoryAttachments(const Theme& theme, const AttachFn& attach, float scale = 1.0f, P at = {}) {
    auto put = [&](int i, json a) {
        attach("acc_" + std::to_string(i), "acc_" + std::to_string(i), std::move(a));
    };
    // Scales about the bone's origin first and shifts afterwards, so the offset itself is not
    // scaled: with scale 0.5 and at {0, 0.1}, a point {0, 0.36} lands on {0, 0.28}. Lengths such
    // as radii and widths must not go through here; they are multiplied by scale alone.
    auto S = [&](P p) { return p * scale + at; };
    auto SP = [&](std::vector<P> points) {
        for (P& p : points) p = S(p);
        return points;
    };
    float w = 0.04f * scale;
    switch (theme.id) {
        case 1: {  // a pink bow
            Rgb bow = Rgb::Hex(0xff7eb6), edge = Rgb::Hex(0xc2407f);
            put(0, Ellipse(S({-0.16f, 0.1f}), 0.18f * scale, 0.11f * scale, 28, FillLine(bow, edge, w)));
            put(1, Ellipse(S({0.16f, 0.1f}), 0.18f * scale, 0.11f * scale, -28, FillLine(bow, edge, w)));
            put(2, Circle(S({0, 0.1f}), 0.075f * scale, FillLine(Rgb::Hex(0xffa6cf), edge, w)));
            break;
        }
        case 2: {  // sunglasses over the eyes
            Rgb lens = Rgb::Hex(0x26244a), rim = Rgb::Hex(0x0f0e1f);
            // The glasses sit on the face bone at the eye positions, so scale and at do not apply
            // to them.
            put(5, RectShape({-kEyeX, kEyeY}, 0.3f, 0.21f, 0.08f, 4, FillLine(lens, rim, 0.04f)));
            put(6, RectShape({kEyeX, kEyeY}, 0.3f, 0.21f, 0.08f, -4, FillLine(lens, rim, 0.04f)));
            // 0.15 is half the lens width, so the bridge runs between the inner edges of the
            // lenses. Change both together.
            put(7, Polyline(
                       {{-kEyeX + 0.15f, kEyeY + 0.05f}, {0, kEyeY + 0.08f}, {kEyeX - 0.15f, kEyeY + 0.05f}},
                       rim, 0.04f));
            break;
        }
        case 3: {  // a knitted beanie with a pompom
            Rgb wool = Rgb::Hex(0x7cc4ff), edge = Rgb::Hex(0x2b5d8f), white = Rgb::Hex(0xffffff);
            put(0, Arc(S({0, 0.03f}), 0.31f * scale, 0.3f * scale, 0, 180, FillLine(wool, edge, w)));
            put(1, Polyline(SP({{-0.12f, 0.1f}, {-0.1f, 0.25f}}), wool.Darker(0.2f), w * 0.8f));
            put(2, Polyline(SP({{0.12f, 0.1f}, {0.1f, 0.25f}}), wool.Darker(0.2f), w * 0.8f));
            put(3, RectShape(S({0, 0.04f}), 0.68f * scale, 0.13f * scale, 0.06f * scale, 0,
                             FillLine(white, edge, w)));
            put(4, Circle(S({0, 0.36f}), 0.1f * scale, FillLine(white, edge, w)));
            break;
        }
        case 4: {  // a golden crown with a ruby
            Rgb gold = Rgb::Hex(0xffc83a), edge = Rgb::Hex(0xa0661a);
            for (int i = 0; i < 3; ++i) {
                // The spikes stand at x = -0.17, 0 and 0.17, the middle one taller. The outer ones
                // reach 0.17 + 0.09 = 0.26, which is half the width of the 0.52 band.
                float x = (float(i) - 1.0f) * 0.17f, h = i == 1 ? 0.42f : 0.36f;
                put(1 + i, Polygon(SP({{x - 0.09f, 0.1f}, {x + 0.09f, 0.1f}, {x + 0.02f, h}, {x - 0.02f, h}}),
                                   FillLine(gold, edge, w)));
            }
            put(0, RectShape(S({0, 0.08f}), 0.52f * scale, 0.14f * scale, 0.03f * scale, 0,
                             FillLine(gold, edge, w)));
            put(4, Circle(S({0, 0.08f}), 0.045f * scale, FillLine(Rgb::Hex(0xff4d6d), edge, w * 0.7f)));
            break;
        }
        case 5: {  // a party hat
            Rgb cone = Rgb::Hex(0x5ac8fa), edge = Rgb::Hex(0x2a5f9e), stripe = Rgb::Hex(0xffd23f);
            put(0, Polygon(SP({{-0.2f, 0.03f}, {0.2f, 0.03f}, {0.02f, 0.56f}}), FillLine(cone, edge, w)));
            put(1, Polyline(SP({{-0.12f, 0.23f}, {0.13f, 0.25f}}), stripe, 0.06f * scale));
            put(2, Polyline(SP({{-0.055f, 0.4f}, {0.08f, 0.41f}}), Rgb::Hex(0xff5e8a), 0.05f * scale));
            put(3, RectShape(S({0, 0.04f}), 0.46f * scale, 0.09f * scale, 0.045f * scale, 0,
                             FillLine(stripe, edge, w)));
            put(4, Circle(S({0.02f, 0.58f}), 0.08f * scale, FillLine(Rgb::Hex(0xff5e8a), edge, w)));
            break;
        }
        default:
            break;
    }
}

// Writes the look of every theme: theme 0 into the "default" skin (with an empty "S0", which then shows
// the default), each other theme into its own skin with only what differs from the default.
template <class Emit>
void ThemedSkins(SkeletonBuilder& b, Emit emit) {
    std::map<std::pair<std::string, std::string>, json> defaults;
    emit(ThemeOf(0), [&](const std::string& slot, const std::string& name, json a) {
        // Copied, because the next line moves the shape away and the later themes still need it
        // for comparison.
        defaults[{slot, name}] = a;
        b.Attach("default", slot, name, std::move(a));
    });
    b.Skin("S0");
    for (int k = 1; k < 6; ++k) {
        const Theme& theme = ThemeOf(k);
        b.Skin(theme.skin);
        emit(theme, [&](const std::string& slot, const std::string& name, json a) {
            auto it = defaults.find({slot, name});
            // Shapes are compared as JSON, after rounding, so differences lost in rounding count
            // as equal. A default shape that the theme does not emit at all is not noticed here;
            // to hide it, emit must pass Nothing() under the same slot and name.
            if (it == defaults.end() || it->second != a) b.Attach(theme.skin, slot, name, std::move(a));
        });
    }
}

}  // namespace SkeletonArt
