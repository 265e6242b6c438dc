/*
 * Draws the booster screens' pictures out of plain UI shapes, with no image files. Offsets, sizes
 * and outlines are fractions of the asked size, so a picture keeps its proportions at any scale.
 * Pieces are made from back to front, so the order of the calls decides what overlaps what. Icon
 * picks a picture by booster type and falls back to the coin.
 */
#include "ui/boosters/BoosterArt.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;

namespace {
// A negative corner stands for half the shorter side, which gives fully round ends: a 20 by 50
// finger gets radius 10. The pieces let touches through to whatever holds the picture.
UI::Image* Piece(UI::RectTransform* parent, const char* name, Vector2 at, Vector2 size, UI::ImageShape shape,
                 Color color, float rotation = 0.0f, float outline = 0.0f, Color rim = Color::Clear(),
                 float corner = -1.0f) {
    auto* rt = F::Rect(name, parent, {0.5f, 0.5f}, at, size);
    if (rotation != 0.0f) rt->SetLocalRotation(rotation);
    UI::Image* image =
        F::Shape(rt, shape, color, corner < 0.0f ? std::min(size.x, size.y) * 0.5f : corner, outline, rim);
    image->raycastTarget = false;
    return image;
}
}  // namespace

void BoosterArt::InfinityMark(RectTransform* parent, float s, Color color, Color rim) {
    // The box is wider than high to suit the glyph and sits 4% of the size above the centre. At
    // size 46 it is 64.4 by 46.
    auto* mark = F::Rect("Mark", parent, {0.5f, 0.5f}, {0.0f, s * 0.04f}, {s * 1.4f, s});
    F::Label(mark, "\u221E", s * 1.05f, color, rim, s * 0.08f)->raycastTarget = false;
}

void BoosterArt::PointingHand(RectTransform* parent, float s) {
    const Color skin = Color::White(), line = P::woodDark;
    auto* hand = F::Rect("Hand", parent, {0.5f, 0.5f}, {}, {s, s});
    // The parts are laid out upright under this one rect, so a single rotation tilts the whole
    // hand.
    hand->SetLocalRotation(25.0f);
    Piece(hand, "Finger", {-0.1f * s, 0.22f * s}, {0.2f * s, 0.5f * s}, UI::ImageShape::RoundedRect, skin,
          0.0f, 0.035f * s, line);
    // Made after the finger to cover its base; the two overlap by 0.12 of the size.
    Piece(hand, "Palm", {0.02f * s, -0.12f * s}, {0.5f * s, 0.42f * s}, UI::ImageShape::RoundedRect, skin,
          0.0f, 0.035f * s, line, 0.14f * s);
    // The folded fingers step right by a tenth of the size: 12, 24 and 36 at size 120.
    for (int i = 0; i < 3; ++i)
        Piece(hand, "Knuckle", {(0.1f + 0.1f * float(i)) * s, 0.02f * s}, {0.12f * s, 0.2f * s},
              UI::ImageShape::RoundedRect, skin, 0.0f, 0.03f * s, line);
    Piece(hand, "Cuff", {0.02f * s, -0.38f * s}, {0.46f * s, 0.14f * s}, UI::ImageShape::RoundedRect,
          P::peachDeep, 0.0f, 0.03f * s, line, 0.05f * s);
}

void BoosterArt::Coin(RectTransform* parent, float s) {
    Piece(parent, "Coin", {}, {s, s}, UI::ImageShape::Circle, P::gold, 0.0f, 0.08f * s, P::goldDark);
    // The fill is clear, so only the outline shows, as a ring inside the coin.
    Piece(parent, "Inner", {}, {0.58f * s, 0.58f * s}, UI::ImageShape::Circle, Color::Clear(), 0.0f,
          0.06f * s, P::goldDark.WithAlpha(0.6f));
    Piece(parent, "Shine", {-0.18f * s, 0.2f * s}, {0.2f * s, 0.1f * s}, UI::ImageShape::Circle,
          Color::White().WithAlpha(0.7f), 30.0f);
}

void BoosterArt::Icon(RectTransform* parent, ItemResourceType type, float s) {
    switch (type) {
        case ItemResourceType::Knife:
            // Blade and handle share the same tilt, and their centres lie along that tilted line,
            // so they read as one knife. Changing the angle means moving both centres too.
            Piece(parent, "Blade", {0.06f * s, 0.1f * s}, {0.2f * s, 0.72f * s}, UI::ImageShape::RoundedRect,
                  P::silver, -40.0f, 0.04f * s, P::woodDark, 0.1f * s);
            Piece(parent, "Handle", {-0.2f * s, -0.22f * s}, {0.16f * s, 0.36f * s},
                  UI::ImageShape::RoundedRect, P::wood, -40.0f, 0.04f * s, P::woodDark, 0.08f * s);
            break;
        case ItemResourceType::Fork:
            // Tines 0.1 wide and 0.16 apart leave gaps of 0.06. The handle comes after them and
            // covers their lower ends.
            for (float x : {-0.16f, 0.0f, 0.16f})
                Piece(parent, "Tine", {x * s, 0.14f * s}, {0.1f * s, 0.44f * s}, UI::ImageShape::RoundedRect,
                      P::silver, 0.0f, 0.03f * s, P::woodDark);
            Piece(parent, "Handle", {0.0f, -0.26f * s}, {0.16f * s, 0.44f * s}, UI::ImageShape::RoundedRect,
                  P::wood, 0.0f, 0.03f * s, P::woodDark);
            break;
        case ItemResourceType::Shuffle: {
            // Centres as fractions of the size, forming a triangle; the top dot is made last and
            // overlaps the other two.
            const Vector2 dots[] = {{-0.2f, -0.14f}, {0.2f, -0.14f}, {0.0f, 0.2f}};
            const Color colors[] = {P::peachDeep, P::leaf, P::gold};
            for (int i = 0; i < 3; ++i)
                Piece(parent, "Dot", dots[i] * s, {0.4f * s, 0.4f * s}, UI::ImageShape::Circle, colors[i],
                      0.0f, 0.04f * s, P::woodDark);
            break;
        }
        case ItemResourceType::DestroyFruitBase:
            Piece(parent, "Blueberry", {-0.18f * s, -0.06f * s}, {0.42f * s, 0.42f * s},
                  UI::ImageShape::Circle, Color::FromHex(0x5B6EE1), 0.0f, 0.04f * s, P::woodDark);
            Piece(parent, "Strawberry", {0.18f * s, 0.04f * s}, {0.44f * s, 0.5f * s}, UI::ImageShape::Circle,
                  Color::FromHex(0xE8434F), 0.0f, 0.04f * s, P::woodDark);
            Piece(parent, "Spark", {0.0f, 0.3f * s}, {0.3f * s, 0.3f * s}, UI::ImageShape::Star, P::gold,
                  0.0f, 0.03f * s, P::goldDark);
            break;
        // A type without a picture of its own gets the coin.
        default:
            Coin(parent, s);
            break;
    }
}
