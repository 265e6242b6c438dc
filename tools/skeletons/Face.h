/*
 * Draws each part of a face in several variants and offers helpers that switch between them over
 * time. FaceAttachments passes every variant to a callback, which decides where it is stored; the
 * slot table says which bone carries it and what shows at rest. A slot shows one attachment at a
 * time, so an expression is a set of names keyed on several slots together. Those names are the
 * same for every theme, which lets one animation work with all of them.
 */
#pragma once

// The cute face shared by every fruit, in face units (about 0.1 of a unit fruit per 0.1 here, before the
// face bone's scale), and the expression animations that switch it.

#include <functional>
#include <string>

#include "ArtBuilder.h"
#include "Themes.h"

namespace SkeletonArt {

using AttachFn = std::function<void(const std::string& slot, const std::string& name, json attachment)>;

// Face layout in face units.
constexpr float kEyeX = 0.3f, kEyeY = 0.05f;
// Just clear of the widest eyes: with the candy theme they reach 0.05 + 0.01 + 0.13 * 1.22, about
// 0.219.
constexpr float kBrowY = 0.23f;
constexpr float kMouthY = -0.15f;
constexpr float kCheekX = 0.47f, kCheekY = -0.1f;

// The theme changes colours, eye size and the resting smile, but not the names passed to `attach`.
inline void FaceAttachments(const Theme& theme, const AttachFn& attach) {
    Rgb face = theme.Face();
    Rgb white = Rgb::Hex(0xffffff);
    Rgb mouthInside = theme.id == 3 ? Rgb::Hex(0x3a4f7a) : Rgb::Hex(0x6b2a3a);
    bool sparkle = theme.id == 1;  // candy: big sparkly eyes
    float eyeRx = sparkle ? 0.1f : 0.085f, eyeRy = sparkle ? 0.13f : 0.115f;
    for (int side = 0; side < 2; ++side) {
        std::string s = side == 0 ? "_l" : "_r";
        // Only the sad brow uses this. The shines keep the same x in both eyes, so the light seems
        // to come from one side.
        float m = side == 0 ? 1.0f : -1.0f;  // mirror for the right side
        attach("eye" + s, "eye_open", Ellipse({0, 0}, eyeRx, eyeRy, 0, Fill(face)));
        attach("eye" + s, "eye_wide", Ellipse({0, 0.01f}, eyeRx * 1.25f, eyeRy * 1.22f, 0, Fill(face)));
        // Angles from 200 to 340 trace the lower part of an ellipse, a lowered lid; 20 to 160
        // below trace the upper part, a happy arch.
        attach("eye" + s, "eye_closed", Arc({0, 0.03f}, 0.09f, 0.05f, 200, 340, Line(face, 0.045f)));
        attach("eye" + s, "eye_happy", Arc({0, -0.04f}, 0.09f, 0.085f, 20, 160, Line(face, 0.05f)));
        attach("eye" + s, "eye_sad", Arc({0, 0.02f}, eyeRx, eyeRy * 0.95f, 180, 360, Fill(face)));
        attach("eye" + s, "eye_x", Polyline({{-0.075f, 0.075f}, {0.075f, -0.075f}}, face, 0.045f));
        // The second stroke of the X sits in the shine slot, because the eye slot already holds
        // the first. Key both together.
        attach("eye" + s + "_shine", "eye_x2",
               Polyline({{-0.075f, -0.075f}, {0.075f, 0.075f}}, face, 0.045f));
        float shineR = sparkle ? 0.045f : 0.035f;
        attach("eye" + s + "_shine", "eye_shine", Circle({0.03f, 0.045f}, shineR, Fill(white)));
        attach("eye" + s + "_shine", "eye_shine_wide", Circle({0.04f, 0.06f}, shineR * 1.25f, Fill(white)));
        // The sad eye is filled only below 0.02, so its shine is smaller and lower, with its top
        // at 0.005.
        attach("eye" + s + "_shine", "eye_shine_sad", Circle({0.03f, -0.02f}, 0.025f, Fill(white)));
        // Brows: sad ones rise towards the middle, surprised ones arch high.
        attach("brow" + s, "brow_sad", Polyline({{-0.075f * m, -0.015f}, {0.07f * m, 0.035f}}, face, 0.04f));
        attach("brow" + s, "brow_up", Arc({0, -0.03f}, 0.08f, 0.045f, 25, 155, Line(face, 0.04f)));
        attach("cheek" + s, "cheek", Ellipse({0, 0}, 0.12f, 0.075f, 0, Fill(theme.Cheek())));
        // The glow adds 0.25 to the cheek's alpha and stops at 1: 0.5 becomes 0.75, 0.9 becomes 1.
        attach("cheek" + s, "cheek_glow",
               Ellipse({0, 0}, 0.13f, 0.085f, 0,
                       Fill(theme.Cheek().Alpha(std::min(1.0f, theme.Cheek().a + 0.25f)))));
    }
    float w = 0.045f;
    if (theme.id == 2)  // cool: a lopsided grin
        attach("mouth", "mouth_smile", Arc({0.02f, 0.06f}, 0.12f, 0.08f, 215, 335, Line(face, w)));
    else
        attach("mouth", "mouth_smile", Arc({0, 0.05f}, 0.11f, 0.08f, 200, 340, Line(face, w)));
    attach("mouth", "mouth_open",
           Arc({0, 0.01f}, 0.13f, 0.13f, 180, 360, FillLine(mouthInside, face, 0.04f)));
    // Sized to fit inside mouth_open, which reaches down to -0.12. With other mouths, key this
    // slot to an empty name.
    attach("tongue", "tongue", Ellipse({0, -0.075f}, 0.062f, 0.032f, 0, Fill(Rgb::Hex(0xff7d8e))));
    attach("mouth", "mouth_o", Ellipse({0, -0.02f}, 0.065f, 0.08f, 0, FillLine(mouthInside, face, 0.04f)));
    attach("mouth", "mouth_frown", Arc({0, -0.08f}, 0.1f, 0.07f, 25, 155, Line(face, w)));
    attach("mouth", "mouth_wavy",
           Polyline({{-0.13f, -0.01f}, {-0.065f, 0.025f}, {0, -0.01f}, {0.065f, 0.025f}, {0.13f, -0.01f}},
                    face, 0.04f));
    attach("mouth", "mouth_cat",
           Polyline({{-0.13f, 0.03f},
                     {-0.1f, -0.02f},
                     {-0.055f, -0.035f},
                     {-0.015f, -0.015f},
                     {0, 0.005f},
                     {0.015f, -0.015f},
                     {0.055f, -0.035f},
                     {0.1f, -0.02f},
                     {0.13f, 0.03f}},
                    face, w));
    // A tear: round below, pointed above.
    std::vector<P> tear;
    // Thirteen points run along the lower half circle from the left, through the bottom at i = 6,
    // to the right; the three points after them close the shape over the tip.
    for (int i = 0; i <= 12; ++i) {
        float t = kPi * (1.0f + float(i) / 12.0f);
        tear.push_back({0.055f * std::cos(t), 0.055f * std::sin(t)});
    }
    tear.push_back({0.035f, 0.05f});
    tear.push_back({0.0f, 0.1f});
    tear.push_back({-0.035f, 0.05f});
    attach("tear", "tear", Polygon(tear, FillLine(Rgb::Hex(0x8fdcff, 0.95f), Rgb::Hex(0x3d8fd1), 0.025f)));
}

// Face slots in draw order, with the bones they hang on and what they show at rest.
struct FaceSlot {
    const char* slot;
    const char* bone;
    // An empty name shows nothing until an animation sets one.
    const char* attachment;
};
// The table is built once and shared, so the returned reference stays valid.
inline const std::vector<FaceSlot>& FaceSlots() {
    static const std::vector<FaceSlot> slots = {
        {"cheek_l", "cheek_l", "cheek"},
        {"cheek_r", "cheek_r", "cheek"},
        {"eye_l", "eye_l", "eye_open"},
        {"eye_r", "eye_r", "eye_open"},
        {"eye_l_shine", "eye_l", "eye_shine"},
        {"eye_r_shine", "eye_r", "eye_shine"},
        {"brow_l", "brow_l", ""},
        {"brow_r", "brow_r", ""},
        {"mouth", "mouth", "mouth_smile"},
        {"tongue", "mouth", ""},
        {"tear", "tear", ""},
    };
    return slots;
}

// Bone names must match the slot table. The single tear hangs under the left eye, slightly
// outwards.
inline void FaceBones(SkeletonBuilder& b, const std::string& faceBone) {
    b.Bone("eye_l", faceBone, {-kEyeX, kEyeY});
    b.Bone("eye_r", faceBone, {kEyeX, kEyeY});
    b.Bone("brow_l", faceBone, {-kEyeX, kBrowY});
    b.Bone("brow_r", faceBone, {kEyeX, kBrowY});
    b.Bone("mouth", faceBone, {0, kMouthY});
    b.Bone("cheek_l", faceBone, {-kCheekX, kCheekY});
    b.Bone("cheek_r", faceBone, {kCheekX, kCheekY});
    b.Bone("tear", faceBone, {-kEyeX - 0.04f, kEyeY - 0.1f});
}

// Sets both eyes (and their shines) from `time` on.
inline void Eyes(AnimBuilder& a, const std::vector<NameKey>& eyes, const std::vector<NameKey>& shines) {
    // Shines have their own keys because each eye shape needs a matching shine, or none when
    // closed.
    a.Attachment("eye_l", eyes).Attachment("eye_r", eyes);
    a.Attachment("eye_l_shine", shines).Attachment("eye_r_shine", shines);
}
inline void Brows(AnimBuilder& a, const std::vector<NameKey>& keys) {
    a.Attachment("brow_l", keys).Attachment("brow_r", keys);
}
inline void Cheeks(AnimBuilder& a, const std::vector<NameKey>& keys) {
    a.Attachment("cheek_l", keys).Attachment("cheek_r", keys);
}

}  // namespace SkeletonArt
