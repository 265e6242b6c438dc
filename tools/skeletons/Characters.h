#pragma once

// Shared pieces of the characters (loading friend, customers): their faces, shadows and sparkles, in the
// fruits' style (the same face, the same outlines).

#include <string>
#include <vector>

#include "ArtBuilder.h"
#include "BodyShape.h"
#include "Face.h"
#include "Themes.h"

namespace SkeletonArt {

// The face bones (named as Face.h's slots expect) under `parent`, with this layout in face units.
struct FaceLayout {
    float eyeX = kEyeX, eyeY = kEyeY;
    float browY = kBrowY;
    float mouthY = kMouthY;
    float cheekX = kCheekX, cheekY = kCheekY;
};

inline void CharacterFaceBones(SkeletonBuilder& b, const std::string& parent, const FaceLayout& f) {
    b.Bone("eye_l", parent, {-f.eyeX, f.eyeY});
    b.Bone("eye_r", parent, {f.eyeX, f.eyeY});
    b.Bone("brow_l", parent, {-f.eyeX, f.browY});
    b.Bone("brow_r", parent, {f.eyeX, f.browY});
    b.Bone("mouth", parent, {0, f.mouthY});
    b.Bone("cheek_l", parent, {-f.cheekX, f.cheekY});
    b.Bone("cheek_r", parent, {f.cheekX, f.cheekY});
    b.Bone("tear", parent, {-f.eyeX - 0.04f, f.eyeY - 0.1f});
}

inline void FaceSlotsOf(SkeletonBuilder& b) {
    for (const FaceSlot& s : FaceSlots()) b.Slot(s.slot, s.bone, s.attachment);
}

inline void DefaultFace(SkeletonBuilder& b) {
    FaceAttachments(ThemeOf(0), [&](const std::string& slot, const std::string& name, json a) {
        b.Attach("default", slot, name, std::move(a));
    });
}

inline json GroundShadow(float rx) {
    return Ellipse({0, 0.02f}, rx, rx * 0.2f, 0, Fill(Rgb::Hex(0x3a2a40, 0.16f)));
}

// A four-pointed twinkle around `at`.
inline json Twinkle(P at, float size, Rgb colour, float turn = 0.0f) {
    std::vector<P> diamond =
        Rotated({{0, size}, {size * 0.36f, 0}, {0, -size}, {-size * 0.36f, 0}}, turn, at);
    return Polygon(diamond, FillLine(colour, colour.Darker(0.32f), 0.02f));
}

// Happy dancing face for a whole animation of length `d`.
inline void HappyFace(AnimBuilder& a, bool open = true) {
    Eyes(a, {{0, "eye_happy"}}, {{0, ""}});
    a.Attachment("mouth", {{0, open ? "mouth_open" : "mouth_cat"}});
    a.Attachment("tongue", {{0, open ? "tongue" : ""}});
    Cheeks(a, {{0, "cheek_glow"}});
}

// A five-pointed star made of convex pieces (a core and five tips that reach into it) with one outline,
// as slots `<prefix>_core`, `<prefix>_tip_0..4`, `<prefix>_outline` on `bone`.
inline std::vector<std::string> StarSlots(const std::string& prefix) {
    std::vector<std::string> slots = {prefix + "_core"};
    for (int i = 0; i < 5; ++i) slots.push_back(prefix + "_tip_" + std::to_string(i));
    slots.push_back(prefix + "_outline");
    slots.push_back(prefix + "_shine");
    return slots;
}

inline void StarAttachments(SkeletonBuilder& b, const std::string& prefix, float radius, Rgb fill, Rgb line,
                            float width) {
    std::vector<P> outer, inner, outline;
    for (int i = 0; i < 5; ++i) {
        float up = 90.0f + 72.0f * float(i);
        outer.push_back(Rot({radius, 0}, up));
        inner.push_back(Rot({radius * 0.48f, 0}, up + 36.0f));
    }
    for (int i = 0; i < 5; ++i) {
        outline.push_back(outer[size_t(i)]);
        outline.push_back(inner[size_t(i)]);
    }
    b.Attach("default", prefix + "_core", prefix + "_core", Polygon(inner, Fill(fill)));
    for (int i = 0; i < 5; ++i) {
        // Each tip's base lies inside the core, so no seam shows between them.
        P left = inner[size_t((i + 4) % 5)] * 0.8f, right = inner[size_t(i)] * 0.8f;
        b.Attach("default", prefix + "_tip_" + std::to_string(i), prefix + "_tip_" + std::to_string(i),
                 Polygon({outer[size_t(i)], left, right}, Fill(fill)));
    }
    b.Attach("default", prefix + "_outline", prefix + "_outline", Polyline(outline, line, width, true));
    b.Attach("default", prefix + "_shine", prefix + "_shine",
             Ellipse(Rot({radius * 0.3f, 0}, 140.0f), radius * 0.16f, radius * 0.09f, 45,
                     Fill(Rgb::Hex(0xffffff, 0.7f))));
}

}  // namespace SkeletonArt
