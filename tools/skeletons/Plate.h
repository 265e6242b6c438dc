/*
 * Builds the booster's plate skeleton as JSON in one pass: bones first, then the slots hung on
 * them, then the default skin's shapes, then two animations. Slots, shapes and animation keys find
 * each other only by name, so a renamed part must change everywhere it appears. "idle" is a gentle
 * loop, while "animation" is a single strike whose parts all meet at 0.25 s.
 */
#pragma once

// The fork booster's plate: a dish with a fork that strikes the fruit it lands on ("animation").

#include "ArtBuilder.h"
#include "BodyShape.h"

namespace SkeletonArt {

inline json BuildPlate() {
    SkeletonBuilder b("plate");
    b.Mix(0.05f);
    b.Bone("root", "", {});
    b.Bone("plate", "root", {0, -0.55f});
    b.Bone("fork", "root", {0.55f, 0.55f}, -28.0f);
    // The sparkles hang from the root, not the plate, so the dish's squash leaves them alone and
    // one scale track spreads all five.
    b.Bone("sparkles", "root", {0, -0.2f});

    Rgb rim = Rgb::Hex(0x7d93ad), white = Rgb::Hex(0xffffff), inner = Rgb::Hex(0xe8f0f8);
    Rgb steel = Rgb::Hex(0xdfe7f0), steelLine = Rgb::Hex(0x5f6f84);
    b.Slot("plate_shadow", "plate", "plate_shadow");
    b.Slot("plate", "plate", "plate");
    b.Slot("plate_inner", "plate", "plate_inner");
    b.Slot("plate_shine", "plate", "plate_shine");
    b.Slot("fork_handle", "fork", "fork_handle");
    b.Slot("fork_neck", "fork", "fork_neck");
    for (int i = 0; i < 3; ++i)
        b.Slot("fork_tine_" + std::to_string(i), "fork", "fork_tine_" + std::to_string(i));
    b.Slot("fork_shine", "fork", "fork_shine");
    // Unlike the slots above, these name no attachment here; the strike's attachment keys do that.
    for (int i = 0; i < 5; ++i) b.Slot("sparkle_" + std::to_string(i), "sparkles");

    b.Attach("default", "plate_shadow", "plate_shadow",
             Ellipse({0, -0.1f}, 1.12f, 0.36f, 0, Fill(Rgb::Hex(0x3a2a40, 0.18f))));
    b.Attach("default", "plate", "plate", Ellipse({0, 0}, 1.15f, 0.42f, 0, FillLine(white, rim, 0.07f)));
    b.Attach("default", "plate_inner", "plate_inner",
             Ellipse({0, 0.03f}, 0.78f, 0.26f, 0, FillLine(inner, rim.Lighter(0.35f), 0.04f)));
    b.Attach("default", "plate_shine", "plate_shine",
             Arc({0, 0}, 1.0f, 0.34f, 150, 200, Line(white.Alpha(0.9f), 0.05f)));
    // The fork points down its bone's -y: handle above, tines below.
    b.Attach("default", "fork_handle", "fork_handle",
             RectShape({0, 0.35f}, 0.16f, 0.8f, 0.08f, 0, FillLine(steel, steelLine, 0.05f)));
    // The pieces overlap so the fork looks joined: the neck spans y -0.17 to -0.03, the handle
    // starts at -0.05 and the tines reach up to -0.12.
    b.Attach("default", "fork_neck", "fork_neck",
             RectShape({0, -0.1f}, 0.36f, 0.14f, 0.06f, 0, FillLine(steel, steelLine, 0.05f)));
    for (int i = 0; i < 3; ++i) {
        // Gives x = -0.13, 0 and 0.13; with tines 0.075 wide, the outer edges at 0.1675 stay
        // within the neck's half width of 0.18.
        float x = (float(i) - 1.0f) * 0.13f;
        b.Attach("default", "fork_tine_" + std::to_string(i), "fork_tine_" + std::to_string(i),
                 RectShape({x, -0.3f}, 0.075f, 0.36f, 0.035f, 0, FillLine(steel, steelLine, 0.045f)));
    }
    b.Attach("default", "fork_shine", "fork_shine",
             Polyline({{-0.03f, 0.62f}, {-0.03f, 0.15f}}, white.Alpha(0.9f), 0.04f));
    for (int i = 0; i < 5; ++i) {
        // Angles run 30, 60, 90, 120, 150, a fan over the upper half. Each diamond is turned by
        // angle - 90, so the middle one (i = 2) stays upright.
        float angle = 30.0f + float(i) * 30.0f;
        P at = Rot({0.85f, 0}, angle);
        std::vector<P> diamond =
            Rotated({{0, 0.13f}, {0.05f, 0}, {0, -0.13f}, {-0.05f, 0}}, angle - 90.0f, at);
        Rgb c = i % 2 ? Rgb::Hex(0xffe066) : Rgb::Hex(0xffffff);
        b.Attach("default", "sparkle_" + std::to_string(i), "sparkle_" + std::to_string(i),
                 Polygon(diamond, FillLine(c, Rgb::Hex(0xe0a030), 0.02f)));
    }

    json ease = EaseInOut();
    {
        // First and last keys match on each track, so the loop has no jump.
        auto a = b.Animation("idle", 1.0f);
        a.Translate("fork", {{0, 0, 0, ease}, {0.5f, 0, 0.06f, ease}, {1.0f, 0, 0}});
        a.Rotate("fork", {{0, 0, ease}, {0.5f, -4, ease}, {1.0f, 0}});
        a.Scale("plate", {{0, 1, 1, ease}, {0.5f, 1.02f, 0.98f, ease}, {1.0f, 1, 1}});
    }
    {
        auto a = b.Animation("animation", 0.75f);
        // Wind up, strike the middle of the dish, bounce back out.
        a.Translate("fork", {{0, 0, 0, EaseOut()},
                             {0.15f, 0.1f, 0.3f, EaseIn()},
                             {0.25f, -0.5f, -0.55f, ease},
                             {0.4f, -0.48f, -0.5f, ease},
                             {0.75f, 0, 0.15f}});
        a.Rotate("fork", {{0, 0, EaseOut()}, {0.15f, -12, EaseIn()}, {0.25f, 24, ease}, {0.75f, 0}});
        // The dish holds still until the fork lands at 0.25, then squashes, overshoots slightly
        // and settles.
        a.Scale("plate", {{0, 1, 1},
                          {0.25f, 1, 1, EaseOut()},
                          {0.32f, 1.12f, 0.82f, ease},
                          {0.5f, 0.97f, 1.04f, ease},
                          {0.75f, 1, 1}});
        // Scaling the bone also moves the diamonds outward: set 0.85 from it, they travel from
        // 0.34 to about 1.1.
        a.Scale("sparkles", {{0.25f, 0.4f, 0.4f, EaseOut()}, {0.65f, 1.3f, 1.3f}});
        for (int i = 0; i < 5; ++i) {
            std::string s = "sparkle_" + std::to_string(i);
            // The last key comes just after the fade ends at 0.68, so the change is not seen.
            a.Attachment(s, {{0, ""}, {0.25f, s}, {0.7f, ""}});
            a.Colour(
                s,
                {{0.25f, Rgb::Hex(0xffffff)}, {0.45f, Rgb::Hex(0xffffff)}, {0.68f, Rgb::Hex(0xffffff, 0)}});
        }
        // Must keep the time of the fork's lowest key, the start of the squash and the sparkles'
        // first keys.
        a.Event(0.25f, "hit");
    }
    return b.Json();
}

}  // namespace SkeletonArt
