/*
 * Builds the skeleton of a ribbon-and-stars title in code and returns it as JSON. The work runs in
 * order: bones, slots, shapes attached to those slots, then two timelines. These are tied together
 * by name strings, so a renamed bone or slot has to change everywhere it is spelled. All the
 * visible parts hang under the "float" bone, so the idle bob moves the whole title at once. The
 * entrance ends on the resting pose from which the idle loop starts, so one can follow the other
 * without a jump.
 */
#pragma once

// The win screen's title: a ribbon banner (room on its band for the screen's text) under a big golden star
// with two small ones and a ring of twinkles. "animation" brings it in once; "idle" keeps it alive.
// About 3.6 units wide, centred on the origin.

#include "Characters.h"

namespace SkeletonArt {

inline json BuildVictoryTitle() {
    SkeletonBuilder b("victory_title");
    b.Mix(0.1f);
    b.Bone("root", "", {});
    b.Bone("float", "root", {});
    b.Bone("ribbon", "float", {0, -0.15f});
    b.Bone("tail_l", "ribbon", {-1.45f, -0.22f});
    // The -1 flips x, so both tails share one set of points drawn for the left side: x 0.35 lands
    // at 1.45 - 0.35 = 1.10 here.
    b.Bone("tail_r", "ribbon", {1.45f, -0.22f}, 0.0f, -1.0f, 1.0f);  // mirrored
    b.Bone("star", "float", {0, 0.62f});
    b.Bone("star_l", "float", {-1.05f, 0.5f}, 16.0f);
    b.Bone("star_r", "float", {1.05f, 0.5f}, -16.0f);
    b.Bone("sparkles", "float", {0, 0.3f});

    Rgb red = Rgb::Hex(0xff5e7a), tailRed = Rgb::Hex(0xe8405e), fold = Rgb::Hex(0x9c2645),
        line = Rgb::Hex(0x7a1c36);
    Rgb gold = Rgb::Hex(0xffd23f), goldLine = Rgb::Hex(0xb86b0c);
    float w = 0.07f;

    // Slots go in from back to front: tails, band, small stars, big star, twinkles. Reordering
    // these loops changes what covers what.
    for (const char* side : {"_l", "_r"}) {
        std::string tail = std::string("tail") + side;
        for (const char* part : {"_top", "_bottom", "_outline", "_fold"})
            b.Slot(tail + part, tail, tail + part);
    }
    b.Slot("band", "ribbon", "band");
    b.Slot("band_shine", "ribbon", "band_shine");
    b.Slot("band_stitch", "ribbon", "band_stitch");
    for (const char* star : {"star_l", "star_r", "star"})
        for (const std::string& s : StarSlots(star)) b.Slot(s, star, s);
    for (int i = 0; i < 8; ++i)
        b.Slot("sparkle_" + std::to_string(i), "sparkles", "sparkle_" + std::to_string(i));

    // Tails: a notched end made of two convex halves and one outline, folded under the band.
    for (const char* side : {"_l", "_r"}) {
        std::string tail = std::string("tail") + side;
        // This half stops at y 0 and the lower one starts at 0.02, so they overlap slightly and
        // leave no gap between them. The inner edge lies at -1.45 + 0.35 = -1.10, behind the band,
        // whose left edge is at -1.55.
        b.Attach("default", tail + "_top", tail + "_top",
                 Polygon({{0.35f, 0.3f}, {-0.55f, 0.3f}, {-0.38f, 0.0f}, {0.35f, 0.0f}}, Fill(tailRed)));
        b.Attach(
            "default", tail + "_bottom", tail + "_bottom",
            Polygon({{0.35f, 0.02f}, {-0.38f, 0.02f}, {-0.55f, -0.28f}, {0.35f, -0.28f}}, Fill(tailRed)));
        // Left open at x 0.35, where the tail is already under the band.
        b.Attach("default", tail + "_outline", tail + "_outline",
                 Polyline({{0.35f, 0.3f}, {-0.55f, 0.3f}, {-0.38f, 0.01f}, {-0.55f, -0.28f}, {0.35f, -0.28f}},
                          line, w));
        b.Attach("default", tail + "_fold", tail + "_fold",
                 Polygon({{0.1f, 0.3f}, {0.42f, 0.3f}, {0.42f, 0.52f}}, FillLine(fold, line, 0.05f)));
    }
    b.Attach("default", "band", "band", RectShape({0, 0}, 3.1f, 0.82f, 0.16f, 0, FillLine(red, line, w)));
    b.Attach("default", "band_shine", "band_shine",
             RectShape({0, 0.25f}, 2.8f, 0.16f, 0.08f, 0, Fill(Rgb::Hex(0xffffff, 0.28f))));
    b.Attach("default", "band_stitch", "band_stitch",
             Polyline({{-1.42f, 0.29f}, {1.42f, 0.29f}, {1.42f, -0.29f}, {-1.42f, -0.29f}},
                      Rgb::Hex(0xffffff, 0.45f), 0.03f, true));
    StarAttachments(b, "star", 0.62f, gold, goldLine, 0.08f);
    StarAttachments(b, "star_l", 0.3f, gold, goldLine, 0.06f);
    StarAttachments(b, "star_r", 0.3f, gold, goldLine, 0.06f);
    const Rgb confetti[] = {Rgb::Hex(0xffe066), Rgb::Hex(0x7fd8be), Rgb::Hex(0xff9ecb), Rgb::Hex(0x8fa2ff)};
    for (int i = 0; i < 8; ++i) {
        // Half a step of offset keeps twinkles off both axes. For i = 0 the angle is 22.5 degrees,
        // giving about (1.71, 0.36) on the ellipse.
        float angle = 22.5f + 45.0f * float(i);
        P at{1.85f * std::cos(angle * kPi / 180.0f), 0.95f * std::sin(angle * kPi / 180.0f)};
        // Twinkles i and i + 4 face each other across the centre and share size and colour, since
        // i % 2 and i % 4 both repeat.
        b.Attach("default", "sparkle_" + std::to_string(i), "sparkle_" + std::to_string(i),
                 Twinkle(at, i % 2 ? 0.11f : 0.15f, confetti[i % 4], angle));
    }

    json ease = EaseInOut();
    {
        auto a = b.Animation("animation", 1.0f);
        a.Scale("ribbon", {{0, 0.0f, 0.0f, OutBack()}, {0.3f, 1.08f, 1.08f, ease}, {0.45f, 1, 1}});
        // Keys are offsets from the bone's own position: -1.45 + 1.2 = -0.25, so the tail waits
        // near the middle of the band. The equal keys at 0 and 0.15 hold it there before it slides
        // out.
        a.Translate("tail_l", {{0, 1.2f, 0.1f}, {0.15f, 1.2f, 0.1f, EaseOut()}, {0.45f, 0, 0}});
        a.Rotate("tail_l", {{0.15f, -25, EaseOut()}, {0.45f, 6, ease}, {0.6f, 0}});
        // Offsets and angles act in the parent's space, which the bone's own flip does not affect,
        // so the right tail needs the opposite signs.
        a.Translate("tail_r", {{0, -1.2f, 0.1f}, {0.15f, -1.2f, 0.1f, EaseOut()}, {0.45f, 0, 0}});
        a.Rotate("tail_r", {{0.15f, 25, EaseOut()}, {0.45f, -6, ease}, {0.6f, 0}});
        // The star hits at 0.5 s. Its squash, the small stars, the twinkles' fade and the "land"
        // event all use that same time, so they have to be retimed together.
        a.Translate("star", {{0, 0, 1.8f},
                             {0.25f, 0, 1.8f, EaseIn()},
                             {0.5f, 0, 0, EaseOut()},
                             {0.6f, 0, 0.1f, EaseIn()},
                             {0.7f, 0, 0}});
        a.Rotate("star", {{0.25f, -220, EaseOut()}, {0.55f, 8, ease}, {0.7f, 0}});
        a.Scale("star", {{0, 0.4f, 0.4f},
                         {0.25f, 0.4f, 0.4f, EaseOut()},
                         {0.5f, 1.2f, 0.85f, ease},
                         {0.65f, 0.95f, 1.06f, ease},
                         {0.8f, 1, 1}});
        for (const char* s : {"star_l", "star_r"})
            a.Scale(s, {{0, 0, 0}, {0.5f, 0, 0, OutBack()}, {0.75f, 1, 1}});
        a.Rotate("star_l", {{0.5f, -90, EaseOut()}, {0.75f, 0}});
        a.Rotate("star_r", {{0.5f, 90, EaseOut()}, {0.75f, 0}});
        a.Scale("sparkles",
                {{0, 0.4f, 0.4f}, {0.5f, 0.4f, 0.4f, EaseOut()}, {0.85f, 1.15f, 1.15f, ease}, {1.0f, 1, 1}});
        for (int i = 0; i < 8; ++i) {
            std::string s = "sparkle_" + std::to_string(i);
            a.Colour(
                s, {{0, Rgb::Hex(0xffffff, 0)}, {0.5f, Rgb::Hex(0xffffff, 0)}, {0.65f, Rgb::Hex(0xffffff)}});
        }
        a.Event(0.5f, "land");
    }
    {
        const float d = 2.0f;
        auto a = b.Animation("idle", d);
        // Each idle track ends at d with the value it had at 0, which keeps the loop free of a
        // jump.
        a.Translate("float", {{0, 0, 0, ease}, {d * 0.5f, 0, 0.06f, ease}, {d, 0, 0}});
        a.Rotate("star", {{0, 0, ease}, {d * 0.25f, 5, ease}, {d * 0.75f, -5, ease}, {d, 0}});
        a.Scale("star", {{0, 1, 1, ease}, {d * 0.5f, 1.05f, 1.05f, ease}, {d, 1, 1}});
        a.Scale("star_l", {{0, 1, 1, ease}, {d * 0.25f, 1.12f, 1.12f, ease}, {d * 0.5f, 1, 1}, {d, 1, 1}});
        a.Scale("star_r", {{0, 1, 1}, {d * 0.5f, 1, 1, ease}, {d * 0.75f, 1.12f, 1.12f, ease}, {d, 1, 1}});
        a.Rotate("tail_l", {{0, 0, ease}, {d * 0.5f, -3, ease}, {d, 0}});
        a.Rotate("tail_r", {{0, 0, ease}, {d * 0.5f, 3, ease}, {d, 0}});
        a.Rotate("sparkles", {{0, 0, ease}, {d * 0.5f, 3, ease}, {d, 0}});
        // Each twinkle dims once per loop, a quarter of a loop after the one before.
        Rgb on = Rgb::Hex(0xffffff), dim = Rgb::Hex(0xffffff, 0.35f);
        for (int i = 0; i < 8; ++i) {
            // With d = 2 the dimming starts at 0, 0.5, 1.0 or 1.5 s. The 0.25 and 0.5 steps below
            // are plain seconds, so a d under 2 would push the last keys past the end of the loop.
            float p = d * float(i % 4) / 4.0f;
            std::vector<ColorKey> keys;
            // The end keys are added only where no key sits yet, so no time appears twice: i = 0
            // already has one at 0, and i = 3 ends at 1.5 + 0.5 = d.
            if (p > 0.0f) keys.push_back({0, on});
            keys.push_back({p, on, ease});
            keys.push_back({p + 0.25f, dim, ease});
            keys.push_back({p + 0.5f, on});
            if (p + 0.5f < d) keys.push_back({d, on});
            a.Colour("sparkle_" + std::to_string(i), keys);
        }
    }
    return b.Json();
}

}  // namespace SkeletonArt
