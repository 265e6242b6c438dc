/*
 * Turns a table of fruit designs into skeletons, each returned as JSON. BuildFruit lays down the
 * same bones and slots for each fruit, then ThemedSkins leads to FruitAttachments, which maps the
 * design's colours through a theme, draws body and shine, and hands a fresh FruitPainter to the
 * design's decorate callback. The painter numbers the pattern and top slots as it goes, so designs
 * need not name them. FruitAnimations serves the whole table, which works because it keys bones
 * and slots by the fixed names BuildFruit gives them.
 */
#pragma once

// The eleven fruit skeletons, from the small blueberry (kind 0) to the watermelon (kind 10). Each body fills
// the unit circle; the game scales the skeleton to the fruit's physical radius.

#include <functional>
#include <string>
#include <vector>

#include "Accessories.h"
#include "BodyShape.h"
#include "Face.h"
#include "Themes.h"

namespace SkeletonArt {

// FruitPainter stops handing out slots at these limits and BuildFruit creates exactly that many,
// so a decoration cannot name a numbered slot that does not exist. The orange comes closest on
// patterns with up to 11 dots; the blueberry uses all 6 top slots.
constexpr int kPatternSlots = 12;
constexpr int kTopSlots = 6;

// Colours of one fruit in its natural look; themes map them.
struct FruitColours {
    // Designs fill these by position, so reordering the fields would swap colours without a
    // compile error. The alpha of pattern matters: FruitAttachments puts it back after the theme
    // has mapped the colour.
    Rgb body, leaf, stem, pattern;
};

// What a fruit's decoration draws into: its shape, the theme and a way to add attachments.
struct FruitPainter {
    // These are references, so a painter must not outlive the design and theme behind it;
    // FruitAttachments keeps it as a local for one decorate call. That call also fills the first
    // five fields by position.
    const BodyShape& shape;
    const Theme& theme;
    FruitColours colours;  // already mapped by the theme
    Rgb outline;
    AttachFn attach;
    // Both counters start at zero for each painter, and so for each theme. A mark therefore gets
    // the same slot number in every skin, provided decorate adds its marks in the same order each
    // time.
    int pattern = 0;  // next free pattern slot
    int top = 0;      // next free top slot

    float width() const { return 0.06f; }
    void Pattern(json attachment) {
        // When the slots run out, further marks are dropped silently. The names run from pattern_0
        // to pattern_11.
        if (pattern < kPatternSlots) {
            // Slot and attachment share one name because BuildFruit sets each slot up to show the
            // attachment called like itself.
            std::string slot = "pattern_" + std::to_string(pattern++);
            attach(slot, slot, std::move(attachment));
        }
    }
    void Top(json attachment) {
        // Same limit rule as Pattern, but these slots hang on the top bone: coordinates count from
        // just under the body's upper edge, not from its centre.
        if (top < kTopSlots) {
            std::string slot = "top_" + std::to_string(top++);
            attach(slot, slot, std::move(attachment));
        }
    }
    void Lines(const std::vector<P>& line, Rgb colour, float w, float fraction) {
        // Clipping can cut one line into several runs, and each run takes a pattern slot of its
        // own. A fraction below 1 keeps the ends short of the body's edge.
        for (auto& run : shape.Clip(line, fraction)) Pattern(Polyline(run, colour, w));
    }
    void Leaf(const std::string& slot, float length, float breadth) {
        // The slot has to be "leaf_l" or "leaf_r", the leaf slots BuildFruit creates. The leaf is
        // drawn unrotated, as the bone of the same name gives its direction and swings it in the
        // animations.
        attach(slot, slot,
               Polygon(LeafShape(length, breadth), FillLine(colours.leaf, outline, width() * 0.8f)));
    }
    void Stem(float length, float thickness, float lean) {
        // The base starts 0.08 below the bone so that the body covers the joint. With length 0.3
        // the centre lies at 0.07 and the upright stem runs from -0.08 to 0.22. Turning the centre
        // by the same lean as the rectangle tilts the stem about the bone, not about its own
        // middle.
        attach("stem", "stem",
               RectShape(Rot({0, length * 0.5f - 0.08f}, lean), thickness, length, thickness * 0.5f, lean,
                         FillLine(colours.stem, outline, width() * 0.8f)));
    }
    // Small dots scattered over the body, away from the face.
    void Dots(int count, float radius, Rgb colour, unsigned seed) {
        for (int i = 0; i < count; ++i) {
            // Fixed multipliers scatter the dots without a random generator, so a seed gives the
            // same dots in every theme and every run. For seed 3 and dot 0 the angle is 291 and
            // the distance is 0.55 + 0.3 * 0.93 = 0.829 of the radius.
            float angle = float((seed * 97 + unsigned(i) * 137) % 360);
            float dist = 0.55f + 0.3f * float((seed * 31 + unsigned(i) * 71) % 100) / 100.0f;
            P p = shape.PointAt(angle, dist);
            // A dot in the face band moves 0.3 further from the middle line: y 0.1 becomes 0.4 and
            // y -0.1 becomes -0.4. A y of exactly 0 goes down.
            if (p.y > -0.3f && p.y < 0.35f && std::fabs(p.x) < 0.7f) p.y += p.y > 0 ? 0.3f : -0.3f;
            // Tested after the push, which can carry a dot over the edge. A dot that fails is left
            // out and uses no slot, so count is an upper limit.
            if (shape.Inside(p, 0.85f)) Pattern(Circle(p, radius, Fill(colour)));
        }
    }
};

struct FruitDesign {
    // The id becomes part of the skeleton's name and equals the entry's index in FruitDesigns.
    int id;
    std::string name;
    FruitColours colours;
    BodyShape shape;
    // These place and scale the face bone, not the drawings. FaceAttachments gets no size, so the
    // bone alone makes a face larger or smaller.
    float faceY = -0.05f;
    float faceScale = 1.0f;
    // Must be set, since calling an empty std::function throws. It runs again for each theme, so
    // it should depend on nothing but the painter.
    std::function<void(FruitPainter&)> decorate;
};

inline BodyShape StrawberryShape() {
    return BodyShape::Polygon(Profile(64, [](float t) {
        float x = std::cos(t), y = std::sin(t);
        float k = (y + 1.0f) * 0.5f;  // 0 at the bottom, 1 at the top
        // The width factor grows from 0.6 at the bottom to 1 at the top; at y = 0 it is 0.6 + 0.4
        // * 0.683, about 0.87. Only the upper half is flattened, so the outline reaches from -1 up
        // to 0.86.
        return P{x * (0.6f + 0.4f * std::pow(k, 0.55f)), y * (y > 0 ? 0.86f : 1.0f) + 0.0f};
    }));
}
inline BodyShape PearShape() {
    return BodyShape::Polygon(Profile(64, [](float t) {
        float x = std::cos(t), y = std::sin(t);
        float k = (1.0f - y) * 0.5f;  // 0 at the top, 1 at the bottom
        // The strawberry's taper turned over: the factor is 0.6 at the top, about 0.86 in the
        // middle and 1 at the bottom. The height stays that of the unit circle.
        return P{x * (0.6f + 0.4f * std::pow(k, 0.6f)), y};
    }));
}
inline BodyShape LemonShape() {
    // Pointed at both ends: the half height falls off faster than an ellipse's towards the tips.
    return BodyShape::Polygon(Profile(72, [](float t) {
        float x = std::cos(t), s = std::sin(t);
        // An ellipse would use the exponent 0.5. At x * x = 0.5 this gives 0.84 * 0.616 = 0.52,
        // where the ellipse would have 0.59. The max keeps rounding at the tips from handing pow a
        // negative base, which would yield NaN.
        float h = 0.84f * std::pow(std::max(0.0f, 1.0f - x * x), 0.7f);
        return P{x, s >= 0 ? h : -h};
    }));
}

// Entries stand in kind order, so index and id agree from 0 to 10. The table is built afresh on
// each call, outlines included, so a caller that needs it repeatedly should keep the result.
inline std::vector<FruitDesign> FruitDesigns() {
    std::vector<FruitDesign> fruits;
    // 0 blueberry: a blue ball with its little star crown.
    fruits.push_back(
        {0,
         "blueberry",
         {Rgb::Hex(0x5c72e6), Rgb::Hex(0x5cb85c), Rgb::Hex(0x6b4a2b), Rgb::Hex(0xb9c6ff, 0.45f)},
         BodyShape::Ellipse(1.0f, 0.97f),
         -0.08f,
         1.35f,  // the smallest fruit: a big face so that it reads on the board
         [](FruitPainter& f) {
             Rgb crown = f.colours.body.Darker(0.35f);
             // Counted from the top bone, which sits 0.04 under the body's edge: 0.97 - 0.04 - 0.1
             // puts the crown's centre at 0.83 in body units.
             P centre{0, -0.1f};
             for (int i = 0; i < 5; ++i) {
                 // The five spikes point to 22, 56, 90, 124 and 158 degrees, evenly about straight
                 // up. Each is a triangle with its tip along dir and its base spread along side.
                 float a = (90.0f + (float(i) - 2.0f) * 34.0f) * kPi / 180.0f;
                 P dir{std::cos(a), std::sin(a)}, side{-std::sin(a), std::cos(a)};
                 f.Top(Polygon({centre + dir * 0.06f + side * 0.07f, centre + dir * 0.26f,
                                centre + dir * 0.06f - side * 0.07f},
                               FillLine(crown, f.outline, 0.04f)));
             }
             // Added after the spikes so that it covers their bases. It takes top_5, the last
             // slot, so one more Top call here would draw nothing.
             f.Top(Ellipse({0, -0.1f}, 0.17f, 0.075f, 0, FillLine(crown.Darker(0.2f), f.outline, 0.04f)));
             // Pattern does not clip, so marks placed by hand, here and in the other designs, have
             // to lie within the body on their own.
             f.Pattern(Ellipse({0.45f, -0.45f}, 0.22f, 0.13f, -35, Fill(f.colours.pattern)));
             f.Pattern(Circle({0.62f, 0.2f}, 0.06f, Fill(f.colours.pattern)));
         }});
    // 1 strawberry: red, pointed, golden seeds and a green calyx.
    fruits.push_back(
        {1,
         "strawberry",
         {Rgb::Hex(0xff4f60), Rgb::Hex(0x4cbf5e), Rgb::Hex(0x3f8f3a), Rgb::Hex(0xffe27a)},
         StrawberryShape(),
         -0.1f,
         1.2f,
         [](FruitPainter& f) {
             // Mirrored pairs plus a few seeds on the centre line, arranged around the face. With
             // ten entries they stay under the pattern limit.
             const P seeds[] = {{-0.62f, 0.38f}, {0.62f, 0.38f}, {-0.72f, -0.08f}, {0.72f, -0.08f},
                                {-0.5f, -0.5f},  {0.5f, -0.5f},  {0.0f, -0.72f},   {-0.22f, -0.62f},
                                {0.22f, -0.62f}, {0.0f, 0.55f}};
             for (P s : seeds) {
                 if (!f.shape.Inside(s, 0.88f)) continue;
                 // Seeds tilt in proportion to their distance from the centre line, mirrored left
                 // and right: x 0.62 gives -15.5 degrees and x -0.62 gives 15.5.
                 float lean = -s.x * 25.0f;
                 f.Pattern(Ellipse(s, 0.035f, 0.06f, lean, Fill(f.colours.pattern)));
             }
             for (int i = 0; i < 5; ++i) {
                 float a = 90.0f + (float(i) - 2.0f) * 42.0f;  // fan of sepals over the top
                 // The fan angles are 6, 48, 90, 132 and 174; taking off 180 turns them to the
                 // lower side, from -174 to -6, so the sepals lie down over the fruit instead of
                 // standing up.
                 std::vector<P> leaf = Rotated(LeafShape(0.42f, 0.1f, 6), a - 180.0f, {0, 0.02f});
                 f.Top(Polygon(leaf, FillLine(f.colours.leaf, f.outline, 0.045f)));
             }
             f.Stem(0.3f, 0.09f, -8.0f);
         }});
    // 2 grape: a glossy purple oval with a curled stem and one leaf.
    fruits.push_back({2,
                      "grape",
                      {Rgb::Hex(0xa35ad8), Rgb::Hex(0x6cc25a), Rgb::Hex(0x7b5a3a), Rgb::Hex(0xe3c2ff, 0.35f)},
                      BodyShape::Ellipse(0.93f, 1.0f),
                      -0.06f,
                      1.1f,
                      [](FruitPainter& f) {
                          f.Pattern(Ellipse({0.38f, -0.5f}, 0.26f, 0.14f, -40, Fill(f.colours.pattern)));
                          f.Pattern(Circle({0.55f, -0.2f}, 0.05f, Fill(f.colours.pattern)));
                          f.Stem(0.34f, 0.1f, 12.0f);
                          f.Leaf("leaf_r", 0.55f, 0.2f);
                      }});
    // 3 lemon: bright yellow with pointed ends and fine pores.
    fruits.push_back({3,
                      "lemon",
                      {Rgb::Hex(0xffdc3c), Rgb::Hex(0x5cbf4a), Rgb::Hex(0x7b5a2a), Rgb::Hex(0xe9b71c, 0.55f)},
                      LemonShape(),
                      -0.05f,
                      1.05f,
                      [](FruitPainter& f) {
                          // The last argument is the seed: another value moves all the dots, and
                          // may change how many survive the inside test.
                          f.Dots(9, 0.028f, f.colours.pattern, 3);
                          f.Leaf("leaf_r", 0.5f, 0.17f);
                          f.Stem(0.2f, 0.08f, 10.0f);
                      }});
    // 4 orange: round, dimpled, with a leafy stem.
    fruits.push_back(
        {4,
         "orange",
         {Rgb::Hex(0xff9b2f), Rgb::Hex(0x46ad4f), Rgb::Hex(0x6b4a2b), Rgb::Hex(0xe07a12, 0.5f)},
         BodyShape::Ellipse(1.0f, 0.98f),
         -0.06f,
         1.0f,
         [](FruitPainter& f) {
             // Up to eleven dots, which leaves one pattern slot free.
             f.Dots(11, 0.03f, f.colours.pattern, 5);
             // In a top slot, hence in front of the body, while the stem's slot lies behind it.
             // The disc covers the place where the two meet.
             f.Top(Circle({0, -0.04f}, 0.07f, FillLine(f.colours.leaf.Darker(0.2f), f.outline, 0.04f)));
             f.Stem(0.22f, 0.09f, -6.0f);
             f.Leaf("leaf_r", 0.6f, 0.2f);
             f.Leaf("leaf_l", 0.38f, 0.14f);
         }});
    // 5 apple: red, a touch wider than tall, with its dimple, stem and leaf.
    fruits.push_back(
        {5,
         "apple",
         {Rgb::Hex(0xee3c48), Rgb::Hex(0x5cbf4a), Rgb::Hex(0x6b4226), Rgb::Hex(0xffc0b0, 0.5f)},
         BodyShape::Ellipse(1.0f, 0.94f),
         -0.08f,
         1.0f,
         [](FruitPainter& f) {
             // From 205 to 335 degrees is the lower part of the ellipse, 65 degrees to each side
             // of straight down, which draws the dimple as a shallow dip at the upper edge.
             f.Pattern(Arc({0, 0.97f}, 0.2f, 0.1f, 205, 335, Line(f.outline.Alpha(0.8f), 0.05f)));
             f.Pattern(Circle({0.55f, -0.45f}, 0.035f, Fill(f.colours.pattern)));
             f.Pattern(Circle({0.68f, -0.2f}, 0.03f, Fill(f.colours.pattern)));
             f.Pattern(Circle({-0.62f, -0.42f}, 0.03f, Fill(f.colours.pattern)));
             f.Stem(0.36f, 0.09f, 10.0f);
             f.Leaf("leaf_r", 0.55f, 0.19f);
         }});
    // 6 pear: yellow-green, narrow above, with speckles.
    fruits.push_back({6,
                      "pear",
                      {Rgb::Hex(0xcddc4e), Rgb::Hex(0x5aae45), Rgb::Hex(0x6b4a2b), Rgb::Hex(0x9a8a30, 0.4f)},
                      PearShape(),
                      -0.22f,
                      0.95f,
                      [](FruitPainter& f) {
                          f.Dots(8, 0.028f, f.colours.pattern, 7);
                          f.Stem(0.38f, 0.09f, -12.0f);
                          f.Leaf("leaf_l", 0.5f, 0.17f);
                      }});
    // 7 peach: soft pink-orange with a blush and its crease.
    fruits.push_back(
        {7,
         "peach",
         {Rgb::Hex(0xffb08c), Rgb::Hex(0x6cbf59), Rgb::Hex(0x6b4a2b), Rgb::Hex(0xff7a8e, 0.38f)},
         BodyShape::Ellipse(1.0f, 0.97f),
         -0.1f,
         1.0f,
         [](FruitPainter& f) {
             Rgb blush = f.colours.pattern;
             // Two nested ellipses give the blush a softer rim. Their alphas are 0.38 * 0.45 =
             // 0.17 and 0.38 * 0.55 = 0.21, and where they overlap the colour builds up to about
             // 0.34.
             f.Pattern(Ellipse({0.36f, -0.1f}, 0.5f, 0.6f, 10, Fill(blush.Alpha(blush.a * 0.45f))));
             f.Pattern(Ellipse({0.4f, -0.1f}, 0.36f, 0.45f, 10, Fill(blush.Alpha(blush.a * 0.55f))));
             // Added after the blush, so it takes a later slot and stays visible on top of it.
             f.Pattern(Polyline({{0.04f, 0.9f}, {-0.06f, 0.75f}, {-0.14f, 0.58f}, {-0.18f, 0.42f}},
                                f.colours.body.Darker(0.2f), 0.045f));
             f.Stem(0.2f, 0.08f, 0.0f);
             f.Leaf("leaf_l", 0.5f, 0.18f);
             f.Leaf("leaf_r", 0.52f, 0.18f);
         }});
    // 8 pineapple: golden with a criss-cross skin and a spiky crown.
    fruits.push_back(
        {8,
         "pineapple",
         {Rgb::Hex(0xffc93e), Rgb::Hex(0x3fae55), Rgb::Hex(0x3fae55), Rgb::Hex(0xdc8f22, 0.75f)},
         BodyShape::Ellipse(0.88f, 1.0f),
         -0.06f,
         0.95f,
         [](FruitPainter& f) {
             for (int i = -2; i <= 2; ++i) {
                 // Five offsets from -0.84 to 0.84, with one line in each diagonal direction, make
                 // ten lines. A straight line crosses the oval body in one run, so they need at
                 // most ten of the twelve slots.
                 float o = float(i) * 0.42f;
                 f.Lines({{-1.2f + o, -1.2f}, {1.2f + o, 1.2f}}, f.colours.pattern, 0.04f, 0.9f);
                 f.Lines({{1.2f + o, -1.2f}, {-1.2f + o, 1.2f}}, f.colours.pattern, 0.04f, 0.9f);
             }
             Paint crown = FillLine(f.colours.leaf, f.outline, 0.05f);
             // The crown fills the stem and leaf slots directly, as Stem would draw a rounded bar
             // and Leaf cannot turn its shape. It also makes the crown sway with those bones in
             // the shared animations.
             f.attach("stem", "stem", Polygon(Rotated(LeafShape(0.85f, 0.15f), 90.0f), crown));
             // The turn adds to the bone's own angle: 150 - 28 = 122 on the left and 30 + 28 = 58
             // on the right, 32 degrees to each side of the upright middle leaf.
             f.attach("leaf_l", "leaf_l", Polygon(Rotated(LeafShape(0.75f, 0.15f), -28.0f), crown));
             f.attach("leaf_r", "leaf_r", Polygon(Rotated(LeafShape(0.75f, 0.15f), 28.0f), crown));
             Paint front = FillLine(f.colours.leaf.Lighter(0.15f), f.outline, 0.045f);
             // These two use top slots to stand in front of the body, whereas the three leaves
             // above are behind it. The angles 140 and 40 mirror each other about 90.
             f.Top(Polygon(Rotated(LeafShape(0.48f, 0.12f), 140.0f, {-0.04f, -0.06f}), front));
             f.Top(Polygon(Rotated(LeafShape(0.48f, 0.12f), 40.0f, {0.04f, -0.06f}), front));
         }});
    // 9 melon: pale green with a creamy net and a T stem.
    fruits.push_back(
        {9,
         "melon",
         {Rgb::Hex(0xb9df7a), Rgb::Hex(0x5aae45), Rgb::Hex(0x8a6a3a), Rgb::Hex(0xf6fbdc, 0.85f)},
         BodyShape::Ellipse(1.0f, 0.98f),
         -0.06f,
         0.95f,
         [](FruitPainter& f) {
             for (float a : {-0.62f, -0.22f, 0.22f, 0.62f}) {
                 std::vector<P> line;
                 for (int i = 0; i <= 24; ++i) {
                     float y = -1.0f + 2.0f * float(i) / 24.0f;
                     // Mixing a into the phase keeps the four lines from wobbling in step.
                     float wobble = 0.025f * std::sin(float(i) * 1.9f + a * 7.0f);
                     // Follows a meridian: widest at y = 0, where x is a plus the wobble, and
                     // drawn together at both poles. The max protects the square root from a
                     // slightly negative value at the ends.
                     line.push_back({a * std::sqrt(std::max(0.0f, 1.0f - y * y)) + wobble, y});
                 }
                 f.Lines(line, f.colours.pattern, 0.035f, 0.9f);
             }
             f.attach(
                 "stem", "stem",
                 RectShape({0, 0.08f}, 0.09f, 0.3f, 0.04f, 0, FillLine(f.colours.stem, f.outline, 0.045f)));
             // The crossbar of the T spans y 0.16 to 0.24 and so covers the stem's upper end at
             // 0.23. It sits in a top slot because the stem slot holds a single attachment.
             f.Top(RectShape({0, 0.2f}, 0.3f, 0.08f, 0.04f, 0, FillLine(f.colours.stem, f.outline, 0.045f)));
         }});
    // 10 watermelon: green with dark zigzag stripes.
    fruits.push_back({10,
                      "watermelon",
                      {Rgb::Hex(0x52b455), Rgb::Hex(0x5aae45), Rgb::Hex(0x6b4a2b), Rgb::Hex(0x2b7a36)},
                      BodyShape::Ellipse(1.0f, 0.97f),
                      -0.05f,
                      0.9f,
                      [](FruitPainter& f) {
                          for (float a : {-0.78f, -0.4f, 0.0f, 0.4f, 0.78f}) {
                              std::vector<P> line;
                              for (int i = 0; i <= 16; ++i) {
                                  float y = -1.0f + 2.0f * float(i) / 16.0f;
                                  // Points alternate 0.045 to the left and right. The middle
                                  // stripe has a = 0, so the zigzag is all the shape it has.
                                  float zig = (i % 2 == 0 ? -1.0f : 1.0f) * 0.045f;
                                  line.push_back({a * std::sqrt(std::max(0.0f, 1.0f - y * y)) + zig, y});
                              }
                              f.Lines(line, f.colours.pattern, 0.1f, 0.88f);
                          }
                          f.Stem(0.22f, 0.08f, 14.0f);
                          f.Leaf("leaf_r", 0.42f, 0.15f);
                      }});
    return fruits;
}

// Every attachment of one fruit in one theme.
inline void FruitAttachments(const FruitDesign& design, const Theme& theme, const AttachFn& attach) {
    // Alpha is taken from the design again for the pattern colour, so translucent marks such as
    // the grape's 0.35 stay translucent in each theme.
    FruitColours c{theme.Map(design.colours.body), theme.Map(design.colours.leaf),
                   theme.Map(design.colours.stem),
                   theme.Map(design.colours.pattern).Alpha(design.colours.pattern.a)};
    // Takes the natural body colour, not the mapped one in c.
    Rgb outline = theme.Outline(design.colours.body);
    const BodyShape& shape = design.shape;
    // The full shape in a darker tone goes underneath. The body colour then covers it at 0.87
    // size, shifted up and left, which leaves a shaded rim that is thickest at the lower right.
    attach("body_outline", "body_outline", shape.Shape(FillLine(c.body.Darker(0.16f), outline, 0.07f)));
    attach("body", "body", shape.Shape(Fill(c.body), 0.87f, {-0.045f, 0.065f}));
    // Angles above 90 lie on the left, so both highlights fall on the upper left, opposite the
    // shaded rim.
    P shine = shape.PointAt(132.0f, 0.66f);
    attach("shine", "shine", Ellipse(shine, 0.21f, 0.1f, 45, Fill(Rgb::Hex(0xffffff, 0.6f))));
    attach("shine_dot", "shine_dot",
           Circle(shape.PointAt(108.0f, 0.8f), 0.05f, Fill(Rgb::Hex(0xffffff, 0.75f))));
    FruitPainter painter{shape, theme, c, outline, attach};
    design.decorate(painter);
    FaceAttachments(theme, attach);
    AccessoryAttachments(theme, attach);
}

inline void FruitAnimations(SkeletonBuilder& b) {
    // An ease shapes the span that follows its key, which is why the last key of a track has none.
    json ease = EaseInOut();
    {
        auto a = b.Animation("idle", 3.0f);
        // First and last keys are equal in each idle track, so the loop closes without a jump.
        // Width and height move in opposite directions, which reads as breathing rather than
        // growing.
        a.Scale("body", {{0, 1, 1, ease},
                         {0.75f, 1.02f, 0.98f, ease},
                         {1.5f, 1, 1, ease},
                         {2.25f, 1.02f, 0.98f, ease},
                         {3.0f, 1, 1}});
        a.Translate("face", {{0, 0, 0, ease},
                             {0.75f, 0, -0.012f, ease},
                             {1.5f, 0, 0, ease},
                             {2.25f, 0, -0.012f, ease},
                             {3.0f, 0, 0}});
        a.Rotate("leaf_l", {{0, 0, ease}, {1.5f, 5, ease}, {3.0f, 0}});
        a.Rotate("leaf_r", {{0, 0, ease}, {1.5f, -5, ease}, {3.0f, 0}});
        a.Rotate("stem", {{0, 0, ease}, {1.5f, 2, ease}, {3.0f, 0}});
        a.Rotate("acc", {{0, 0, ease}, {1.5f, 3, ease}, {3.0f, 0}});
        // Lid and shine switch at the same times, 2.3 and 2.42; otherwise the shine would float
        // over a closed eye.
        Eyes(a, {{0, "eye_open"}, {2.3f, "eye_closed"}, {2.42f, "eye_open"}},
             {{0, "eye_shine"}, {2.3f, ""}, {2.42f, "eye_shine"}});
    }
    {
        auto a = b.Animation("drop", 0.6f);
        // Stretches tall first, then flattens and settles in ever smaller swings. The leaves lag
        // with mirrored signs, since their bones point to opposite sides.
        a.Scale("body", {{0, 1, 1, EaseOut()},
                         {0.1f, 0.9f, 1.12f, ease},
                         {0.3f, 1.06f, 0.95f, ease},
                         {0.45f, 0.98f, 1.02f, ease},
                         {0.6f, 1, 1}});
        a.Translate("face", {{0, 0, 0, ease}, {0.1f, 0, 0.03f, ease}, {0.45f, 0, 0}});
        a.Rotate("leaf_l", {{0, 0, ease}, {0.1f, -14, ease}, {0.25f, 10, ease}, {0.4f, -5, ease}, {0.6f, 0}});
        a.Rotate("leaf_r", {{0, 0, ease}, {0.1f, 14, ease}, {0.25f, -10, ease}, {0.4f, 5, ease}, {0.6f, 0}});
        // Eyes, mouth and brows all return to normal at 0.45; moving one of these times alone
        // would leave a mixed expression.
        Eyes(a, {{0, "eye_wide"}, {0.45f, "eye_open"}}, {{0, "eye_shine_wide"}, {0.45f, "eye_shine"}});
        a.Attachment("mouth", {{0, "mouth_o"}, {0.45f, "mouth_smile"}});
        Brows(a, {{0, "brow_up"}, {0.45f, ""}});
    }
    {
        auto a = b.Animation("happy", 0.9f);
        a.Scale("body", {{0, 1, 1, ease},
                         {0.12f, 1.12f, 0.88f, ease},
                         {0.3f, 0.93f, 1.09f, ease},
                         {0.48f, 1.05f, 0.96f, ease},
                         {0.66f, 0.99f, 1.01f, ease},
                         {0.9f, 1, 1}});
        a.Translate("face",
                    {{0, 0, 0, ease}, {0.12f, 0, -0.04f, ease}, {0.3f, 0, 0.04f, ease}, {0.5f, 0, 0}});
        a.Rotate("leaf_l", {{0, 0, ease}, {0.12f, 8, ease}, {0.3f, -8, ease}, {0.5f, 4, ease}, {0.9f, 0}});
        a.Rotate("leaf_r", {{0, 0, ease}, {0.12f, -8, ease}, {0.3f, 8, ease}, {0.5f, -4, ease}, {0.9f, 0}});
        a.Rotate("acc", {{0, 0, ease}, {0.12f, -6, ease}, {0.3f, 6, ease}, {0.5f, 0}});
        // The glad face ends at 0.72, before the clip does, with eyes, mouth, tongue and cheeks
        // changing together.
        Eyes(a, {{0, "eye_happy"}, {0.72f, "eye_open"}}, {{0, ""}, {0.72f, "eye_shine"}});
        a.Attachment("mouth", {{0, "mouth_open"}, {0.72f, "mouth_smile"}});
        a.Attachment("tongue", {{0, "tongue"}, {0.72f, ""}});
        Cheeks(a, {{0, "cheek_glow"}, {0.72f, "cheek"}});
    }
    {
        Rgb gloom = Rgb::Hex(0xdde4ff);
        Rgb white = Rgb::Hex(0xffffff);
        auto a = b.Animation("sad", 1.2f);
        // Stops at the 0.4 pose with no key back to rest, so the fruit stays slumped until the
        // clip ends. The surprised and dying clips likewise end away from the rest pose.
        a.Scale("body", {{0, 1, 1, ease}, {0.4f, 1.04f, 0.95f}});
        a.Translate("face", {{0, 0, 0, ease}, {0.4f, 0, -0.05f}});
        a.Rotate("leaf_l", {{0, 0, ease}, {0.4f, 12}});
        a.Rotate("leaf_r", {{0, 0, ease}, {0.4f, -12}});
        Eyes(a, {{0, "eye_sad"}}, {{0, "eye_shine_sad"}});
        Brows(a, {{0, "brow_sad"}});
        a.Attachment("mouth", {{0, "mouth_frown"}});
        // The tear is attached at 0.3 with zero alpha, fades in by 0.5 and slides down 0.12 by
        // 1.2. Attaching it at full alpha would make it pop in.
        a.Attachment("tear", {{0, ""}, {0.3f, "tear"}});
        a.Translate("tear", {{0.3f, 0, 0, EaseIn()}, {1.2f, 0, -0.12f}});
        a.Colour("tear", {{0.3f, white.Alpha(0)}, {0.5f, white}});
        // White is the untinted state. The body is drawn in two slots, so both need the same tint
        // or the rim would stand out.
        a.Colour("body", {{0, white, ease}, {0.4f, gloom}});
        a.Colour("body_outline", {{0, white, ease}, {0.4f, gloom}});
    }
    {
        auto a = b.Animation("suprise", 0.5f);
        a.Scale("body", {{0, 1, 1, ease},
                         {0.08f, 1.1f, 0.9f, ease},
                         {0.2f, 0.93f, 1.1f, ease},
                         {0.35f, 1.02f, 0.99f, ease},
                         {0.5f, 1, 1.02f}});
        a.Translate("face", {{0, 0, 0, ease}, {0.2f, 0, 0.05f, ease}, {0.5f, 0, 0.03f}});
        a.Rotate("leaf_l", {{0, 0, ease}, {0.2f, -12, ease}, {0.5f, 0}});
        a.Rotate("leaf_r", {{0, 0, ease}, {0.2f, 12, ease}, {0.5f, 0}});
        Eyes(a, {{0, "eye_wide"}}, {{0, "eye_shine_wide"}});
        a.Attachment("mouth", {{0, "mouth_o"}});
        Brows(a, {{0, "brow_up"}});
    }
    {
        auto a = b.Animation("satisfy", 0.8f);
        a.Rotate("body", {{0, 0, ease}, {0.2f, 5, ease}, {0.4f, -5, ease}, {0.6f, 3, ease}, {0.8f, 0}});
        a.Scale("body",
                {{0, 1, 1, ease}, {0.2f, 1.03f, 0.97f, ease}, {0.4f, 0.98f, 1.02f, ease}, {0.8f, 1, 1}});
        Eyes(a, {{0, "eye_closed"}}, {{0, ""}});
        a.Attachment("mouth", {{0, "mouth_cat"}});
        Cheeks(a, {{0, "cheek_glow"}});
    }
    {
        Rgb hurt = Rgb::Hex(0xffaaa6);
        Rgb white = Rgb::Hex(0xffffff);
        auto a = b.Animation("die", 0.8f);
        // A shake that dies away, 7, -7, 5, -3, 0, with keys 0.08 apart and no easing, so it looks
        // like a jolt rather than a sway.
        a.Rotate("body", {{0, 0}, {0.08f, 7}, {0.16f, -7}, {0.24f, 5}, {0.32f, -3}, {0.4f, 0}});
        a.Scale("body", {{0, 1, 1, ease}, {0.1f, 1.08f, 0.92f, ease}, {0.3f, 1.03f, 0.96f}});
        a.Rotate("leaf_l", {{0, 0, ease}, {0.3f, 20}});
        a.Rotate("leaf_r", {{0, 0, ease}, {0.3f, -20}});
        Eyes(a, {{0, "eye_x"}}, {{0, "eye_x2"}});
        Brows(a, {{0, ""}});
        a.Attachment("mouth", {{0, "mouth_wavy"}});
        Cheeks(a, {{0, ""}});
        a.Colour("body", {{0, white, ease}, {0.25f, hurt}});
        a.Colour("body_outline", {{0, white, ease}, {0.25f, hurt}});
    }
}

inline json BuildFruit(const FruitDesign& design) {
    SkeletonBuilder b("fruit_" + std::to_string(design.id));
    b.Mix(0.08f);
    const BodyShape& shape = design.shape;
    float topY = shape.RadiusAt(90.0f);
    b.Bone("root", "", {});
    b.Bone("body", "root", {});
    // Set from the shape's own height, so stem, leaves and crown fit each outline. The 0.04 sinks
    // them slightly into the body.
    b.Bone("top", "body", {0, topY - 0.04f});
    b.Bone("stem", "top", {});
    b.Bone("leaf_l", "top", {-0.04f, 0.02f}, 150.0f);
    b.Bone("leaf_r", "top", {0.04f, 0.02f}, 30.0f);
    P shoulder = shape.PointAt(58.0f, 0.97f);
    // The tilt is 58 - 90 = -32, which makes the bone's upward axis point straight out from the
    // body at the spot where the accessory sits.
    b.Bone("acc", "body", shoulder, -32.0f);
    b.Bone("face", "body", {0, design.faceY}, 0.0f, design.faceScale, design.faceScale);
    FaceBones(b, "face");

    // Slot order is drawing order from back to front: leaves and stem behind the body, patterns
    // over it, shine over the patterns, then crown pieces, face and accessories.
    b.Slot("leaf_l", "leaf_l", "leaf_l");
    b.Slot("leaf_r", "leaf_r", "leaf_r");
    b.Slot("stem", "stem", "stem");
    b.Slot("body_outline", "body", "body_outline");
    b.Slot("body", "body", "body");
    for (int i = 0; i < kPatternSlots; ++i)
        b.Slot("pattern_" + std::to_string(i), "body", "pattern_" + std::to_string(i));
    b.Slot("shine", "body", "shine");
    b.Slot("shine_dot", "body", "shine_dot");
    for (int i = 0; i < kTopSlots; ++i) b.Slot("top_" + std::to_string(i), "top", "top_" + std::to_string(i));
    for (const FaceSlot& s : FaceSlots()) b.Slot(s.slot, s.bone, s.attachment);
    AccessorySlots(b, "acc", "face");

    // Captures the design by reference and runs FruitAttachments with each theme it is given, so
    // the skins share slot names and differ in what they hold.
    ThemedSkins(b,
                [&](const Theme& theme, const AttachFn& attach) { FruitAttachments(design, theme, attach); });
    FruitAnimations(b);
    return b.Json();
}

}  // namespace SkeletonArt
