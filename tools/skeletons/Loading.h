/*
 * Builds the loading character as one skeleton with a single look, drawn from theme 0 into the
 * default skin, and returns it as JSON. Bones come first, then slots in drawing order, then
 * attachments, then the two animations, which refer to all of these by name. The hop bone carries
 * the whole figure, while shadow and sparkles hang on the root and so stay in place during a jump.
 */
#pragma once

// The splash screen's loading friend: a little mandarin with a sprout, hopping while the game loads
// ("idle") and jumping for joy when it is done ("ready"). About 1.6 units tall, feet on the origin.

#include "Characters.h"

namespace SkeletonArt {

inline json BuildLoading() {
    SkeletonBuilder b("loading");
    b.Mix(0.12f);
    b.Bone("root", "", {});
    b.Bone("shadow", "root", {});
    b.Bone("hop", "root", {});
    // The feet hang on hop rather than body, so they leave the ground with the figure but are not
    // distorted when the body squashes.
    b.Bone("foot_l", "hop", {-0.24f, 0.08f});
    b.Bone("foot_r", "hop", {0.24f, 0.08f});
    // The body is 0.57 high from its centre, so it spans 0.09 to 1.23 above the ground at rest.
    b.Bone("body", "hop", {0, 0.66f});
    b.Bone("arm_l", "body", {-0.56f, -0.08f}, -20.0f);
    b.Bone("arm_r", "body", {0.56f, -0.08f}, 20.0f);
    b.Bone("sprout", "body", {0, 0.52f});
    b.Bone("leaf_l", "sprout", {-0.02f, 0.12f}, 140.0f);
    b.Bone("leaf_r", "sprout", {0.02f, 0.12f}, 40.0f);
    b.Bone("face", "body", {0, -0.06f}, 0.0f, 1.1f, 1.1f);
    FaceLayout face;
    CharacterFaceBones(b, "face", face);
    b.Bone("sparkles", "root", {0, 0.8f});

    // Drawing order from back to front: the sprout and feet are behind the body, the arms come
    // after the face and pass in front of it.
    b.Slot("shadow", "shadow", "shadow");
    b.Slot("foot_l", "foot_l", "foot_l");
    b.Slot("foot_r", "foot_r", "foot_r");
    b.Slot("stem", "sprout", "stem");
    b.Slot("leaf_l", "leaf_l", "leaf_l");
    b.Slot("leaf_r", "leaf_r", "leaf_r");
    b.Slot("body_outline", "body", "body_outline");
    b.Slot("body", "body", "body");
    for (int i = 0; i < 4; ++i) b.Slot("dot_" + std::to_string(i), "body", "dot_" + std::to_string(i));
    b.Slot("shine", "body", "shine");
    b.Slot("shine_dot", "body", "shine_dot");
    FaceSlotsOf(b);
    b.Slot("arm_l", "arm_l", "arm_l");
    b.Slot("arm_r", "arm_r", "arm_r");
    // No attachment is given, so the slots stay empty until "ready" fills them.
    for (int i = 0; i < 6; ++i) b.Slot("sparkle_" + std::to_string(i), "sparkles");  // shown when ready

    const Theme& theme = ThemeOf(0);
    Rgb skin = Rgb::Hex(0xffa53d), outline = theme.Outline(skin), leaf = Rgb::Hex(0x5cbf4a);
    float w = 0.07f;
    b.Attach("default", "shadow", "shadow", GroundShadow(0.55f));
    for (const char* s : {"foot_l", "foot_r"})
        b.Attach("default", s, s,
                 Ellipse({0, 0}, 0.17f, 0.1f, 0, FillLine(skin.Darker(0.22f), outline, 0.06f)));
    b.Attach("default", "stem", "stem",
             RectShape({0, 0.06f}, 0.08f, 0.2f, 0.04f, 0, FillLine(Rgb::Hex(0x7b5a2a), outline, 0.05f)));
    b.Attach("default", "leaf_l", "leaf_l", Polygon(LeafShape(0.42f, 0.15f), FillLine(leaf, outline, 0.05f)));
    b.Attach("default", "leaf_r", "leaf_r", Polygon(LeafShape(0.34f, 0.13f), FillLine(leaf, outline, 0.05f)));
    b.Attach("default", "body_outline", "body_outline",
             Ellipse({0, 0}, 0.62f, 0.57f, 0, FillLine(skin.Darker(0.16f), outline, w)));
    // Smaller than the darker ellipse beneath and moved up and left, leaving a shaded rim at the
    // lower right.
    b.Attach("default", "body", "body", Ellipse({-0.03f, 0.04f}, 0.54f, 0.5f, 0, Fill(skin)));
    const P dots[] = {{-0.38f, 0.3f}, {0.42f, 0.26f}, {-0.3f, -0.36f}, {0.33f, -0.34f}};
    for (int i = 0; i < 4; ++i)
        b.Attach("default", "dot_" + std::to_string(i), "dot_" + std::to_string(i),
                 Circle(dots[i], 0.025f, Fill(Rgb::Hex(0xe07a12, 0.5f))));
    b.Attach("default", "shine", "shine",
             Ellipse({-0.3f, 0.3f}, 0.14f, 0.07f, 45, Fill(Rgb::Hex(0xffffff, 0.6f))));
    b.Attach("default", "shine_dot", "shine_dot",
             Circle({-0.12f, 0.44f}, 0.035f, Fill(Rgb::Hex(0xffffff, 0.75f))));
    b.Attach("default", "arm_l", "arm_l",
             Ellipse({0, -0.09f}, 0.09f, 0.15f, 0, FillLine(skin.Darker(0.08f), outline, 0.06f)));
    b.Attach("default", "arm_r", "arm_r",
             Ellipse({0, -0.09f}, 0.09f, 0.15f, 0, FillLine(skin.Darker(0.08f), outline, 0.06f)));
    for (int i = 0; i < 6; ++i) {
        float angle = 20.0f + float(i) * 60.0f;
        Rgb c = i % 2 ? Rgb::Hex(0xffe066) : Rgb::Hex(0xff9ecb);
        // Six sparkles stand on a circle of radius 0.95, each turned to point outward: number 1
        // sits at 80 degrees and is turned by -10.
        b.Attach("default", "sparkle_" + std::to_string(i), "sparkle_" + std::to_string(i),
                 Twinkle(Rot({0.95f, 0}, angle), 0.13f, c, angle - 90.0f));
    }
    DefaultFace(b);

    json ease = EaseInOut();
    {
        // Hops in place, leaves flopping, while it waits.
        const float d = 0.9f;
        auto a = b.Animation("idle", d);
        // Slowing on the way up and speeding up on the way down imitates gravity. The landing is
        // at 0.55, and the rest until 0.9 leaves time for the squash.
        a.Translate("hop", {{0, 0, 0, EaseOut()}, {0.3f, 0, 0.26f, EaseIn()}, {0.55f, 0, 0}, {d, 0, 0}});
        // Starts and ends in the same squashed pose, 1.1 by 0.9, so the loop joins without a jump.
        // The hardest squash comes at 0.56, just after touchdown.
        a.Scale("body", {{0, 1.1f, 0.9f, ease},
                         {0.12f, 0.94f, 1.07f, ease},
                         {0.3f, 1, 1, ease},
                         {0.5f, 0.96f, 1.04f, EaseIn()},
                         {0.56f, 1.12f, 0.88f, ease},
                         {0.72f, 0.98f, 1.02f, ease},
                         {d, 1.1f, 0.9f}});
        a.Rotate("leaf_l", {{0, 0, ease}, {0.3f, -14, ease}, {0.56f, 10, ease}, {d, 0}});
        a.Rotate("leaf_r", {{0, 0, ease}, {0.3f, 14, ease}, {0.56f, -10, ease}, {d, 0}});
        a.Rotate("arm_l", {{0, 0, ease}, {0.3f, -35, ease}, {0.56f, 10, ease}, {d, 0}});
        a.Rotate("arm_r", {{0, 0, ease}, {0.3f, 35, ease}, {0.56f, -10, ease}, {d, 0}});
        // The shadow is smallest at 0.3, when the hop is highest. Changing the hop's times means
        // changing these too.
        a.Scale("shadow", {{0, 1, 1, ease}, {0.3f, 0.65f, 0.65f, ease}, {0.55f, 1, 1}, {d, 1, 1}});
        a.Translate("face",
                    {{0, 0, -0.02f, ease}, {0.3f, 0, 0.03f, ease}, {0.56f, 0, -0.03f, ease}, {d, 0, -0.02f}});
    }
    {
        // Done: a crouch, a big jump with arms up and sparkles, a happy landing.
        auto a = b.Animation("ready", 1.2f);
        // The crouch at 0.15 comes before the take-off, and the squash at 0.75 falls on the
        // landing. Both times are shared with the hop track below.
        a.Scale("body", {{0, 1, 1, ease},
                         {0.15f, 1.15f, 0.85f, EaseOut()},
                         {0.3f, 0.9f, 1.12f, ease},
                         {0.55f, 1, 1, EaseIn()},
                         {0.75f, 1.14f, 0.86f, ease},
                         {0.95f, 0.97f, 1.03f, ease},
                         {1.2f, 1, 1}});
        a.Translate(
            "hop",
            {{0, 0, 0}, {0.15f, 0, 0, EaseOut()}, {0.45f, 0, 0.62f, EaseIn()}, {0.75f, 0, 0}, {1.2f, 0, 0}});
        a.Rotate("hop", {{0.15f, 0, ease}, {0.45f, -8, ease}, {0.75f, 0}});
        // The arm hangs down in its bone's space and the bone starts at -20 degrees, so -150
        // brings it to -170, almost straight up. The last key leaves the arms partly raised.
        a.Rotate(
            "arm_l",
            {{0, 0, ease}, {0.15f, 20, EaseOut()}, {0.35f, -150, ease}, {0.75f, -130, ease}, {1.2f, -60}});
        a.Rotate("arm_r",
                 {{0, 0, ease}, {0.15f, -20, EaseOut()}, {0.35f, 150, ease}, {0.75f, 130, ease}, {1.2f, 60}});
        a.Rotate("leaf_l", {{0, 0, ease}, {0.3f, 18, ease}, {0.75f, -14, ease}, {1.0f, 6, ease}, {1.2f, 0}});
        a.Rotate("leaf_r", {{0, 0, ease}, {0.3f, -18, ease}, {0.75f, 14, ease}, {1.0f, -6, ease}, {1.2f, 0}});
        a.Scale("shadow", {{0.15f, 1, 1, ease}, {0.45f, 0.5f, 0.5f, ease}, {0.75f, 1, 1}});
        Eyes(a, {{0, "eye_closed"}, {0.3f, "eye_happy"}}, {{0, ""}});
        a.Attachment("mouth", {{0, "mouth_cat"}, {0.3f, "mouth_open"}});
        a.Attachment("tongue", {{0, ""}, {0.3f, "tongue"}});
        Cheeks(a, {{0, "cheek"}, {0.3f, "cheek_glow"}});
        a.Scale("sparkles",
                {{0.35f, 0.3f, 0.3f, EaseOut()}, {0.8f, 1.25f, 1.25f, ease}, {1.2f, 1.15f, 1.15f}});
        a.Rotate("sparkles", {{0.35f, 0, EaseOut()}, {1.2f, 30}});
        for (int i = 0; i < 6; ++i) {
            std::string s = "sparkle_" + std::to_string(i);
            // Appears at 0.35 with zero alpha and fades in by 0.45, so nothing pops. By 1.2 the
            // alpha is back to zero, which hides the sparkle although it is still attached.
            a.Attachment(s, {{0, ""}, {0.35f, s}});
            a.Colour(s, {{0.35f, Rgb::Hex(0xffffff, 0)},
                         {0.45f, Rgb::Hex(0xffffff)},
                         {0.9f, Rgb::Hex(0xffffff)},
                         {1.2f, Rgb::Hex(0xffffff, 0)}});
        }
        // Fires at the moment the hop track reaches the ground, so it has to move along with that
        // key.
        a.Event(0.75f, "land");
    }
    return b.Json();
}

}  // namespace SkeletonArt
