/*
 * Builds the home screen's art out of plain shapes, with no state of its own: each function adds
 * child rects under the parent it is given, and what a caller needs later comes back as a pointer.
 * Children are made back to front, so the order of calls decides what covers what. Decoration has
 * its raycastTarget switched off; the pill button's face and the backdrop's base keep theirs,
 * since those are meant to be touched. LabelOf and LocalizeOf find a text again after PillButton
 * has made it.
 */
#include "ui/home/HomeMenuArt.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphicView.h"
#include "engine/ui/Text.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using F = UIFactory;
using P = UIPalette;

namespace {
// A circle drawn into a rect of any proportion, so unequal sides give an ellipse. It takes no
// touches, so it can lie over a button.
void Blob(UI::RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    F::Shape(F::Rect("Blob", parent, anchor, position, size), ImageShape::Circle, color)->raycastTarget =
        false;
}
}  // namespace

// Accepts null and gives null back, so the result of LabelOf can be passed straight in.
UI::Localize* HomeMenuArt::LocalizeOf(UI::Text* text) {
    return text ? text->sceneObject()->GetComponent<UI::Localize>() : nullptr;
}

UI::Button* HomeMenuArt::PillButton(const std::string& name, RectTransform* parent, Vector2 anchor,
                                    Vector2 position, Vector2 size, Color face, Color rim,
                                    const std::string& term, float textSize) {
    // Half the height makes both ends full half circles: a 600 x 200 button gets a corner of 100.
    float corner = size.y * 0.5f;
    auto* root = F::Rect(name, parent, anchor, position, size);
    auto* shade = F::Fill("Shadow", root);
    // The shadow has the button's own size and only slips down by 9% of the height, 18 units on a
    // button 200 high, so just its lower edge shows.
    shade->SetAnchoredPosition({0.0f, -size.y * 0.09f});
    F::Shape(shade, ImageShape::RoundedRect, P::shadow, corner)->raycastTarget = false;
    auto* faceRect = F::Fill("Face", root);
    // The face keeps its raycastTarget, unlike the shadow and the shine, and becomes the button's
    // target graphic below.
    UI::Image* faceImage = F::Shape(faceRect, ImageShape::RoundedRect, face, corner, size.y * 0.06f, rim);
    // The band is inset by a quarter of the height at each end to stay inside the round corners.
    // On a 600 x 200 button it is 500 x 52, and its corner of 26 is again half its height.
    auto* shine = F::Rect("Shine", root, {0.5f, 1.0f}, {0.0f, -size.y * 0.2f},
                          {size.x - size.y * 0.5f, size.y * 0.26f});
    F::Shape(shine, ImageShape::RoundedRect, Color::White().WithAlpha(0.3f), size.y * 0.13f)->raycastTarget =
        false;
    // LabelOf looks this child up by the name "Label", so the two strings must change together.
    auto* label = F::Fill("Label", root);
    label->SetAnchoredPosition({0.0f, size.y * 0.02f});
    F::TermLabel(label, term, textSize, P::white, rim, textSize * 0.09f);
    auto* button = root->sceneObject()->AddComponent<UI::Button>();
    button->targetGraphic = faceImage;
    return button;
}

// Works on buttons made by PillButton, which name their text child "Label". A null button or one
// without such a child gives null.
UI::Text* HomeMenuArt::LabelOf(UI::Button* button) {
    Transform* label = button ? button->transform()->Find("Label") : nullptr;
    return label ? label->sceneObject()->GetComponent<UI::Text>() : nullptr;
}

// Every measure is a share of the width, so a cloud keeps its form at any size. The puffs reach
// 0.47 of the width to either side and from 0.19 below the centre to 0.26 above it, which adds up
// to the 0.45 used as the rect's height.
void HomeMenuArt::Cloud(RectTransform* parent, Vector2 anchor, Vector2 position, float width, Color color) {
    auto* cloud = F::Rect("Cloud", parent, anchor, position, {width, width * 0.45f});
    Blob(cloud, {0.5f, 0.5f}, {-width * 0.26f, -width * 0.04f}, {width * 0.42f, width * 0.3f}, color);
    Blob(cloud, {0.5f, 0.5f}, {width * 0.24f, -width * 0.03f}, {width * 0.46f, width * 0.32f}, color);
    Blob(cloud, {0.5f, 0.5f}, {-width * 0.02f, width * 0.06f}, {width * 0.5f, width * 0.4f}, color);
    // A bar with round ends closes the gaps between the puffs and gives the cloud a flatter
    // underside.
    F::Shape(F::Rect("Base", cloud, {0.5f, 0.5f}, {0.0f, -width * 0.1f}, {width * 0.9f, width * 0.16f}),
             ImageShape::RoundedRect, color, width * 0.08f)
        ->raycastTarget = false;
}

void HomeMenuArt::Backdrop(RectTransform* parent) {
    auto* back = F::Fill("Backdrop", parent);
    // This base shape alone keeps its raycastTarget, which is how the backdrop stops touches;
    // everything drawn on it lets them through.
    F::Shape(back, ImageShape::Rect, Color::FromHex(0xCDEDF6));
    // Lighter sky towards the horizon.
    auto* haze = F::Rect("Haze", back, {0.5f, 0.0f}, {0.0f, 760.0f}, {1400.0f, 900.0f});
    F::Shape(haze, ImageShape::Circle, Color::FromHex(0xE8F7FA, 0.8f))->raycastTarget = false;
    auto* sun = F::Rect("Sun", back, {1.0f, 1.0f}, {-150.0f, -560.0f}, {300.0f, 300.0f});
    F::Shape(sun, ImageShape::Circle, Color::FromHex(0xFFF3C4, 0.9f))->raycastTarget = false;
    // The clouds get fainter as they get smaller, 0.85, 0.7 and 0.6 for widths of 330, 280 and
    // 220, which makes the small ones look farther off.
    Cloud(back, {0.0f, 1.0f}, {170.0f, -560.0f}, 330.0f, Color::White().WithAlpha(0.85f));
    Cloud(back, {1.0f, 1.0f}, {-200.0f, -880.0f}, 280.0f, Color::White().WithAlpha(0.7f));
    Cloud(back, {0.0f, 0.5f}, {120.0f, 40.0f}, 220.0f, Color::White().WithAlpha(0.6f));
    // Orchard hills with a few round trees.
    Blob(back, {0.0f, 0.0f}, {120.0f, 620.0f}, {1100.0f, 560.0f}, Color::FromHex(0xB6DE8A));
    Blob(back, {1.0f, 0.0f}, {-80.0f, 580.0f}, {1200.0f, 600.0f}, Color::FromHex(0xA7D67A));
    // Tree positions, paired by index and measured from the lower left corner. The loop below runs
    // to a fixed 4, so both arrays and that bound must change together.
    const float treeX[] = {150.0f, 330.0f, 760.0f, 930.0f};
    const float treeY[] = {760.0f, 700.0f, 720.0f, 790.0f};
    // Trunk, crown, then fruit: the trunk's top ends 25 under the crown's centre and the crown
    // reaches 60 down, so the crown hides the join.
    for (int i = 0; i < 4; ++i) {
        auto* trunk = F::Rect("Trunk", back, {0.0f, 0.0f}, {treeX[i], treeY[i] - 70.0f}, {26.0f, 90.0f});
        F::Shape(trunk, ImageShape::RoundedRect, Color::FromHex(0xB98A5E), 10.0f)->raycastTarget = false;
        Blob(back, {0.0f, 0.0f}, {treeX[i], treeY[i]}, {130.0f, 120.0f}, Color::FromHex(0x8CC66A));
        Blob(back, {0.0f, 0.0f}, {treeX[i] - 24.0f, treeY[i] + 10.0f}, {22.0f, 22.0f},
             Color::FromHex(0xF59A8C));
        Blob(back, {0.0f, 0.0f}, {treeX[i] + 28.0f, treeY[i] - 14.0f}, {22.0f, 22.0f},
             Color::FromHex(0xF59A8C));
    }
    // The front hill is made after the trees so that it can cover their feet. The second trunk
    // ends at 700 - 70 - 45 = 585, a little under the hill's edge there, at about 600.
    Blob(back, {0.5f, 0.0f}, {0.0f, 160.0f}, {2000.0f, 900.0f}, Color::FromHex(0x8FCB62));
    auto* grass = F::Rect("Grass", back, {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 260.0f});
    // With the pivot on the lower edge the strip grows upwards from the bottom of the screen; the
    // position is set again afterwards so that zero refers to that edge.
    grass->SetPivot({0.5f, 0.0f});
    grass->SetAnchoredPosition({0.0f, 0.0f});
    F::Shape(grass, ImageShape::Rect, Color::FromHex(0x84C258))->raycastTarget = false;
}

SceneObject* HomeMenuArt::Logo(RectTransform* parent, const std::string& name, bool stacked) {
    auto* logo = F::Fill(name, parent);
    const Color orchard = Color::FromHex(0xFF8A3D), tumble = Color::FromHex(0x6CC04A);
    const Color rim = Color::FromHex(0x6E3A1E);
    if (stacked) {
        auto* top = F::Rect("Orchard", logo, {0.5f, 0.5f}, {0.0f, 78.0f}, {900.0f, 190.0f});
        top->SetLocalRotation(-3.0f);
        F::TermLabel(top, "ORCHARD", 150.0f, orchard, rim, 14.0f);
        auto* bottom = F::Rect("Tumble", logo, {0.5f, 0.5f}, {20.0f, -88.0f}, {900.0f, 200.0f});
        bottom->SetLocalRotation(2.0f);
        F::TermLabel(bottom, "TUMBLE", 164.0f, tumble, rim, 14.0f);
        // A cherry pair and a leafy orange hang about the words.
        const Color stemColor = Color::FromHex(0x6B8E3A);
        // The stems lean so that their upper ends meet under the leaf and their lower ends reach
        // the tops of the two cherries. The leaf and cherries are made later and cover those ends,
        // so moving one piece means moving the others.
        auto* stemA = F::Rect("Stem", logo, {0.5f, 0.5f}, {-357.0f, -2.0f}, {10.0f, 76.0f});
        stemA->SetLocalRotation(-39.0f);
        F::Shape(stemA, ImageShape::RoundedRect, stemColor, 5.0f)->raycastTarget = false;
        auto* stemB = F::Rect("Stem", logo, {0.5f, 0.5f}, {-326.0f, -16.0f}, {10.0f, 86.0f});
        stemB->SetLocalRotation(12.0f);
        F::Shape(stemB, ImageShape::RoundedRect, stemColor, 5.0f)->raycastTarget = false;
        auto* cherryLeaf = F::Rect("Leaf", logo, {0.5f, 0.5f}, {-308.0f, 34.0f}, {56.0f, 26.0f});
        cherryLeaf->SetLocalRotation(20.0f);
        F::Shape(cherryLeaf, ImageShape::Circle, Color::FromHex(0x5DB048))->raycastTarget = false;
        Blob(logo, {0.5f, 0.5f}, {-380.0f, -70.0f}, {84.0f, 84.0f}, Color::FromHex(0xE94B5A));
        Blob(logo, {0.5f, 0.5f}, {-318.0f, -96.0f}, {78.0f, 78.0f}, Color::FromHex(0xF2606C));
        // Kept clear of the shop's caption above it.
        Blob(logo, {0.5f, 0.5f}, {384.0f, 92.0f}, {100.0f, 100.0f}, Color::FromHex(0xFFB347));
        auto* leaf = F::Rect("Leaf", logo, {0.5f, 0.5f}, {408.0f, 146.0f}, {60.0f, 28.0f});
        leaf->SetLocalRotation(30.0f);
        F::Shape(leaf, ImageShape::Circle, Color::FromHex(0x5DB048))->raycastTarget = false;
    } else {
        auto* plate = F::Rect("Plate", logo, {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 250.0f});
        F::Shape(plate, ImageShape::RoundedRect, Color::FromHex(0xFFF6E3, 0.85f), 120.0f, 10.0f, rim)
            ->raycastTarget = false;
        // The two words side by side, one size, a gap between them and room at both ends of the plate.
        auto* left = F::Rect("Orchard", plate, {0.5f, 0.5f}, {-222.0f, 10.0f}, {400.0f, 170.0f});
        // The left box runs from -422 to -22 and the right one from 22 to 422. Aligning the words
        // towards the middle keeps the gap near 44 however wide each word turns out.
        F::TermLabel(left, "ORCHARD", 84.0f, orchard, rim, 10.0f, UI::TextAnchor::MiddleRight);
        auto* right = F::Rect("Tumble", plate, {0.5f, 0.5f}, {222.0f, 10.0f}, {400.0f, 170.0f});
        F::TermLabel(right, "TUMBLE", 84.0f, tumble, rim, 10.0f, UI::TextAnchor::MiddleLeft);
        // These fruits hang on the logo after the plate, so they overlap its upper left and lower
        // right corners.
        Blob(logo, {0.5f, 0.5f}, {-430.0f, 110.0f}, {96.0f, 96.0f}, Color::FromHex(0xE94B5A));
        Blob(logo, {0.5f, 0.5f}, {430.0f, -100.0f}, {96.0f, 96.0f}, Color::FromHex(0xFFB347));
    }
    // Shines on the fruit.
    const Vector2 stackedShines[] = {{-392.0f, -52.0f}, {366.0f, 140.0f}};
    // Each point is set by hand up and to the left of its fruit, such as (-444, 128) for the one
    // at (-430, 110), and must follow if the fruit moves.
    const Vector2 wideShines[] = {{-444.0f, 128.0f}, {416.0f, -82.0f}};
    // Both arrays need the same length: only then does the conditional stay an array that the loop
    // can walk, instead of decaying to a pointer.
    for (Vector2 at : stacked ? stackedShines : wideShines)
        Blob(logo, {0.5f, 0.5f}, at, {26.0f, 18.0f}, Color::White().WithAlpha(0.7f));
    return logo->sceneObject();
}

SkeletonGraphic* HomeMenuArt::Skeleton(RectTransform* rect, const std::string& contentPath, float unitScale) {
    auto* ske = rect->sceneObject()->AddComponent<SkeletonGraphic>(contentPath);
    ske->unitScale = unitScale;
    // Unscaled time keeps the skeleton moving when the game's time is slowed or stopped.
    ske->unscaledTime = true;
    rect->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    return ske;
}

void HomeMenuArt::Chevron(RectTransform* parent, float size, bool right, Color color) {
    float side = right ? 1.0f : -1.0f;
    // Two bars, one above and one below the centre, lean against each other and meet at the tip.
    // For a right chevron the upper bar turns by -45 and the lower by 45; `side` flips both signs
    // for a left one. At size 56 the bars sit about 10 units off the centre.
    for (float turn : {45.0f, -45.0f}) {
        auto* bar = F::Rect("Chevron", parent, {0.5f, 0.5f}, {0.0f, turn > 0 ? size * 0.18f : -size * 0.18f},
                            {size * 0.62f, size * 0.2f});
        bar->SetLocalRotation(-turn * side);
        F::Shape(bar, ImageShape::RoundedRect, color, size * 0.1f)->raycastTarget = false;
    }
}
