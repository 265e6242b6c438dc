/*
 * Builds the lesson's skeleton as JSON: a box, a fruit, a pointing hand and the arrows that show
 * the way. The fruit, hand and ripple share the "aim" bone, so one track drags them together while
 * the box and arrows stay put. "tut1" ends with aim back at the middle, where "tut2" starts its
 * drop. Each animation also keys values the other one changes, so the two can follow each other in
 * turn.
 */
#pragma once

// The first-play lesson: a finger drags a fruit along the top of a little box ("tut1"), then lets go and the
// fruit drops in ("tut2"). About 3 units wide and 3.2 tall, the box floor at y = -1.2.

#include "Characters.h"

namespace SkeletonArt {

inline json BuildTutorial() {
    SkeletonBuilder b("tutorial");
    b.Mix(0.1f);
    b.Bone("root", "", {});
    b.Bone("box", "root", {0, -1.2f});
    // Only this bone moves sideways in the drag; its children keep their places relative to each
    // other.
    b.Bone("aim", "root", {0, 0});
    b.Bone("fruit", "aim", {0, 1.25f});
    b.Bone("hand", "aim", {0.05f, 0.55f});
    b.Bone("ripple", "aim", {0.05f, 0.6f});
    // Fixed to the root at the fruit's height, so the track and arrows do not follow the drag.
    b.Bone("arrows", "root", {0, 1.25f});

    b.Slot("box_back", "box", "box_back");
    b.Slot("box", "box", "box");
    b.Slot("track", "arrows", "track");
    b.Slot("arrow_l", "arrows", "arrow_l");
    b.Slot("arrow_r", "arrows", "arrow_r");
    b.Slot("fruit", "fruit", "fruit");
    b.Slot("fruit_leaf", "fruit", "fruit_leaf");
    b.Slot("fruit_shine", "fruit", "fruit_shine");
    b.Slot("ripple", "ripple", "ripple");
    b.Slot("hand", "hand", "hand");
    b.Slot("finger", "hand", "finger");
    b.Slot("thumb", "hand", "thumb");

    Rgb wood = Rgb::Hex(0xd4995a), woodDark = Rgb::Hex(0x6e4225), skin = Rgb::Hex(0xffe0c4);
    Rgb line = Rgb::Hex(0x7a4a2a), fruit = Rgb::Hex(0xff9b3d), white = Rgb::Hex(0xffffff);
    b.Attach("default", "box_back", "box_back",
             RectShape({0, 0.95f}, 2.7f, 1.9f, 0.12f, 0, Fill(Rgb::Hex(0xfff6e3, 0.55f))));
    // An open line with no top edge, so the fruit can fall in. Its floor is the bone's origin, and
    // its walls end at -1.2 + 2.0 = 0.8, just under the track at 1.25 - 0.42 = 0.83.
    b.Attach("default", "box", "box",
             Polyline({{-1.4f, 2.0f}, {-1.4f, 0}, {1.4f, 0}, {1.4f, 2.0f}}, wood, 0.14f));
    b.Attach("default", "track", "track",
             Polyline({{-1.0f, -0.42f}, {1.0f, -0.42f}}, white.Alpha(0.8f), 0.05f));
    b.Attach("default", "arrow_l", "arrow_l",
             Polygon({{-1.32f, -0.42f}, {-1.1f, -0.28f}, {-1.1f, -0.56f}}, FillLine(white, woodDark, 0.03f)));
    b.Attach("default", "arrow_r", "arrow_r",
             Polygon({{1.32f, -0.42f}, {1.1f, -0.28f}, {1.1f, -0.56f}}, FillLine(white, woodDark, 0.03f)));
    b.Attach("default", "fruit", "fruit", Circle({0, 0}, 0.34f, FillLine(fruit, fruit.Darker(0.45f), 0.05f)));
    b.Attach("default", "fruit_leaf", "fruit_leaf",
             Ellipse({0.1f, 0.36f}, 0.14f, 0.06f, 30, FillLine(Rgb::Hex(0x5cbf4a), line, 0.03f)));
    b.Attach("default", "fruit_shine", "fruit_shine",
             Ellipse({-0.13f, 0.14f}, 0.09f, 0.05f, 40, Fill(white.Alpha(0.7f))));
    b.Attach("default", "ripple", "ripple", Circle({0, 0}, 0.2f, Line(white.Alpha(0.9f), 0.05f)));
    // A hand pointing up, the fingertip at the bone's origin.
    b.Attach("default", "hand", "hand",
             RectShape({0.06f, -0.5f}, 0.5f, 0.5f, 0.18f, 0, FillLine(skin, line, 0.05f)));
    // Spans y -0.42 to 0.06, overlapping the palm, whose top is at -0.25, so no gap shows.
    b.Attach("default", "finger", "finger",
             RectShape({0, -0.18f}, 0.17f, 0.48f, 0.08f, 0, FillLine(skin, line, 0.05f)));
    b.Attach("default", "thumb", "thumb",
             Ellipse({-0.22f, -0.46f}, 0.08f, 0.17f, -35, FillLine(skin, line, 0.05f)));

    json ease = EaseInOut();
    {
        // Press and drag left, right and back to the middle.
        const float d = 2.0f;
        auto a = b.Animation("tut1", d);
        // The reach of 0.9 keeps the fruit between the walls: with radius 0.34 its edge gets to
        // 1.24, and the wall's inner side is at 1.33.
        a.Translate("aim", {{0, 0, 0, ease}, {0.5f, -0.9f, 0, ease}, {1.4f, 0.9f, 0, ease}, {d, 0, 0}});
        // "tut2" leaves the fruit at -2.11 on the box floor, so its place at the top is keyed
        // here.
        a.Translate("fruit", {{0, 0, 0}});
        a.Scale("hand", {{0, 1.08f, 1.08f, ease}, {0.15f, 1, 1}});
        a.Scale("ripple",
                {{0, 0.6f, 0.6f, EaseOut()}, {0.3f, 1.1f, 1.1f, ease}, {1.0f, 1, 1, ease}, {d, 1.1f, 1.1f}});
        a.Colour("ripple", {{0, white.Alpha(0)}, {0.15f, white}, {d, white}});
        // Each arrow is dimmest when the drag reaches its side: the left at 0.5, the right at 1.4.
        // These times must follow the aim keys.
        a.Colour("arrow_l", {{0, white}, {0.5f, white.Alpha(0.4f), ease}, {1.0f, white}});
        a.Colour("arrow_r", {{0, white}, {1.4f, white.Alpha(0.4f), ease}, {d, white}});
        // "tut2" fades these three out, so full colour is keyed again.
        for (const char* s : {"hand", "finger", "thumb"}) a.Colour(s, {{0, white}});
        a.Attachment("track", {{0, "track"}});
        a.Attachment("arrow_l", {{0, "arrow_l"}});
        a.Attachment("arrow_r", {{0, "arrow_r"}});
    }
    {
        // Let go: the finger lifts away and the fruit falls into the box with a little bounce.
        const float d = 1.4f;
        auto a = b.Animation("tut2", d);
        // Keeps the drop at the middle, where "tut1" ends.
        a.Translate("aim", {{0, 0, 0}});
        a.Translate("hand", {{0, 0, 0, ease}, {0.35f, 0.1f, -0.35f, ease}, {d, 0.1f, -0.35f}});
        a.Rotate("hand", {{0, 0, ease}, {0.35f, -12}});
        // ...and fades away, so the drop is plain to see.
        for (const char* s : {"hand", "finger", "thumb"})
            a.Colour(s, {{0.15f, white}, {0.45f, white.Alpha(0)}});
        a.Colour("ripple", {{0, white}, {0.15f, white.Alpha(0)}});
        // The fruit waits until 0.2, when the ripple is gone. It rests at 1.25 - 2.11 = -0.86, and
        // less its radius of 0.34 that is -1.2, the box floor. The bounce to -1.98 lifts it 0.13.
        // Changing the radius, the fruit's height or the box means working out -2.11 again.
        a.Translate("fruit", {{0, 0, 0},
                              {0.2f, 0, 0, EaseIn()},
                              {0.7f, 0, -2.11f, EaseOut()},
                              {0.85f, 0, -1.98f, EaseIn()},
                              {1.0f, 0, -2.11f},
                              {d, 0, -2.11f}});
        // The squash begins just before the landing at 0.7 and is flattest at 0.74; the fruit then
        // stretches a little and is round again by 1.05.
        a.Scale(
            "fruit",
            {{0.68f, 1, 1, ease}, {0.74f, 1.18f, 0.82f, ease}, {0.9f, 0.95f, 1.05f, ease}, {1.05f, 1, 1}});
        a.Attachment("track", {{0, ""}});
        a.Attachment("arrow_l", {{0, ""}});
        a.Attachment("arrow_r", {{0, ""}});
    }
    return b.Json();
}

}  // namespace SkeletonArt
